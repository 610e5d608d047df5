/*
 * Holds the state shared by the whole process, can put it back to its starting values, and brings
 * up the controller that works on it. The first instance to wake claims the shared reference, and
 * the first to start does the set-up; a later start returns at once. Set-up fills the default
 * tables, then launches the configuration coroutine, then subscribes to scene loads. The splitter
 * at the end cuts waterfall and scene lists into names.
 */
#include "ads/PubliController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SharedStateReset.h"

orb::Ref<PubliController> PubliController::publiController;
bool PubliController::inicializado = false;
std::string PubliController::pais = "00";
std::string PubliController::idioma = "00";
std::vector<ZeUbicacion> PubliController::ubicacionesBanners;
std::vector<ZeUbicacion> PubliController::ubicacionesInters;
std::vector<ZeUbicacion> PubliController::ubicacionesIncentivados;
std::vector<ZeUbicacion> PubliController::ubicacionesNativos;
std::vector<int> PubliController::indicesCascadaBanner;
std::vector<int> PubliController::indicesCascadaInter;
std::vector<int> PubliController::indicesCascadaIncentivados;
std::vector<int> PubliController::indicesCascadanativos;
std::optional<std::vector<orb::Ref<ZeControladorRedParent>>> PubliController::manejadoresRedes;
std::int32_t PubliController::tiempo_ultimo_inter = 0;

namespace {

const orb::SharedStateReset kReset{&PubliController::resetSharedState};

}  // namespace

void PubliController::resetSharedState() {
  publiController = nullptr;
  inicializado = false;
  pais = "00";
  idioma = "00";
  ubicacionesBanners.clear();
  ubicacionesInters.clear();
  ubicacionesIncentivados.clear();
  ubicacionesNativos.clear();
  indicesCascadaBanner.clear();
  indicesCascadaInter.clear();
  indicesCascadaIncentivados.clear();
  indicesCascadanativos.clear();
  // None rather than an empty list: the scene hook and OcultarBanners take none to mean that the
  // adapters are not up yet.
  manejadoresRedes.reset();
  tiempo_ultimo_inter = 0;
  setClock({});
}

void PubliController::awake() {
  if (!publiController) {
    publiController = this;
  }
}

void PubliController::start() {
  if (inicializado) {
    return;
  }
  orb::Log::info("aaa PubliController-110: Start()");
  inicializado = true;
  orb::dontDestroyOnLoad(&gameObject());
  // Must come before the coroutine, because the reply replaces rows in these tables and cannot add
  // any.
  inicializarVariablesPorDefecto();
  startCoroutine(leerDatosApp(), "PubliController.leerDatosApp");
  orb::SceneManager::current().sceneLoaded.subscribe(this, &PubliController::OnSceneLoaded);
}

std::vector<std::string> PubliController::dividirRedes(const std::string& text) {
  return split(text, '-');
}

std::vector<std::string> PubliController::split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  // The piece after the last separator, so "" gives one empty piece and "a-" gives "a" and "".
  pieces.push_back(text.substr(from));
  return pieces;
}
