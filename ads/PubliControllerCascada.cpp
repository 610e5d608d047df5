// Walking the waterfalls, spacing interstitials, the scene hook and the adapters' reports.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"

// Lets pasoCascada serve the three formats with one body. The waterfalls belong to a controller,
// hence the pointer to member; the positions are shared by the process, hence the plain pointer.
struct PubliController::Formato {
  std::vector<Waterfall> PubliController::*cascadas;
  std::vector<int>* posiciones;
  void (ZeControladorRed::*mostrar)(int);
  bool soloEnEscenasConBanner;
  const char* nombre;  // as the no-such-placement line names the format
  const char* lineaFin;
  const char* lineaSinRed;
};

const PubliController::Formato PubliController::kBanner{
    &PubliController::ordenBanners,
    &PubliController::indicesCascadaBanner,
    &ZeControladorRed::mostrarBanner,
    true,
    "aaa: El banner ",
    "aaa: La cascada ha terminado sin poder cargar ningún banner",
    "aaa: No hay controlador para la red "};
const PubliController::Formato PubliController::kInter{
    &PubliController::ordenInters,
    &PubliController::indicesCascadaInter,
    &ZeControladorRed::mostrarInterstitial,
    false,
    "aaa: El inter ",
    "aaa: La cascada ha terminado sin poder cargar ningún inter",
    "No hay controlador para la red "};
const PubliController::Formato PubliController::kIncentivado{
    &PubliController::ordenIncentivados,
    &PubliController::indicesCascadaIncentivados,
    &ZeControladorRed::mostrarIncentivado,
    false,
    "aaa: El incentivado ",
    "aaa: La cascada ha terminado sin poder cargar ningún incentivado",
    "aaa: No hay controlador para la red "};

namespace {

// A function-local static is built on first use, so setClock works even when a reset runs during
// static initialisation.
std::function<double()>& relojInyectado() {
  static std::function<double()> reloj;
  return reloj;
}

double segundosDesde1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Ignores ASCII case but not length or blanks: "admob" matches "Admob", "Admob " does not. The
// characters are taken as unsigned because std::tolower is undefined for negative values.
bool mismaRed(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// For the static entry points, which have no instance of their own; callers must test for null.
PubliController* controladorCompartido() {
  PubliController* controlador = PubliController::publiController.get();
  if (controlador == nullptr) {
    orb::Log::warning("aaa PubliController: No hay ningún PubliController activo");
  }
  return controlador;
}

}  // namespace

void PubliController::setClock(std::function<double()> clock) {
  relojInyectado() = std::move(clock);
}

std::int32_t PubliController::Time_now() {
  const double segundos = relojInyectado() ? relojInyectado()() : segundosDesde1970();
  // Clamped so that a time past 2038 (or a broken clock) cannot overflow the 32-bit count.
  const double truncados = std::trunc(segundos);
  // Written as a negated comparison so that a NaN from the clock also ends here instead of
  // reaching the cast.
  if (!(truncados > static_cast<double>(INT32_MIN))) {
    return INT32_MIN;
  }
  return truncados >= static_cast<double>(INT32_MAX) ? INT32_MAX
                                                     : static_cast<std::int32_t>(truncados);
}

bool PubliController::indiceValido(const Formato& formato, int indice) const {
  // The sign is tested before the casts, since a negative index would turn into a huge unsigned
  // one. Both tables are checked because pasoCascada indexes both.
  const bool valido = indice >= 0 &&
                      static_cast<std::size_t>(indice) < (this->*formato.cascadas).size() &&
                      static_cast<std::size_t>(indice) < formato.posiciones->size();
  if (!valido) {
    orb::Log::warning(std::string(formato.nombre) + std::to_string(indice) +
                      " que estás intentando cargar no existe.");
  }
  return valido;
}

// Asks one network per call and leaves the position on the next one. With the waterfall {"Admob",
// "Nuestra"} at position 0, the first call asks Admob, the second asks Nuestra, and the third logs
// lineaFin. Going back to the first network is up to cargarBanner, cargarInter and
// mostrarIncentivado, which zero the position.
void PubliController::pasoCascada(const Formato& formato, int indice) {
  if (!indiceValido(formato, indice)) {
    return;
  }
  const auto i = static_cast<std::size_t>(indice);
  // Advanced before the adapter is called, so an adapter that asks for the next step from inside
  // that call gets the following network and not itself again.
  const int k = (*formato.posiciones)[i]++;
  const Waterfall& cascada = (this->*formato.cascadas)[i];
  if (!cascada) {
    return;
  }
  if (k < 0 || static_cast<std::size_t>(k) >= cascada->size()) {
    orb::Log::info(formato.lineaFin);
    return;
  }
  const std::string& nombre = (*cascada)[static_cast<std::size_t>(k)];
  ZeControladorRedParent* red = getControladorRed(nombre);
  // One log line covers both cases: no adapter by that name, or a banner requested while the
  // active scene is not in escenasConBanners. The position has already moved, so a later step
  // starts at the following name.
  if (red == nullptr || (formato.soloEnEscenasConBanner && !checkBanner())) {
    orb::Log::info(formato.lineaSinRed + nombre);
    return;
  }
  (red->*formato.mostrar)(indice);
}

// Returns the first adapter in list order whose identifier matches, or null with a warning. The
// list keeps its reference; the caller gets a plain pointer.
ZeControladorRedParent* PubliController::getControladorRed(const std::string& red) {
  if (!manejadoresRedes) {
    orb::Log::warning(
        "aaa PubliController-153: Error obteniendo el controlador para la red: los controladores "
        "de red aún no están inicializados");
    return nullptr;
  }
  for (const orb::Ref<ZeControladorRedParent>& manejador : *manejadoresRedes) {
    // Entries may be empty, so the pointer is tested before its identifier is read.
    if (ZeControladorRedParent* adaptador = manejador.get();
        adaptador != nullptr && mismaRed(adaptador->red, red)) {
      return adaptador;
    }
  }
  orb::Log::warning("aaa PubliController-123: No hay ningún manejador de red para " + red);
  return nullptr;
}

void PubliController::cargarSiguienteBanner(int indice) {
  pasoCascada(kBanner, indice);
}

// Continues from the position the last request left and does not test the spacing, which
// cargarInter does once for the whole waterfall.
void PubliController::cargarSiguienteInter(int indice) {
  if (PubliController* controlador = controladorCompartido()) {
    controlador->pasoCascada(kInter, indice);
  }
}

void PubliController::cargarSiguienteIncentivado(int indice) {
  if (PubliController* controlador = controladorCompartido()) {
    controlador->pasoCascada(kIncentivado, indice);
  }
}

// Not a pure test: a pass restarts the spacing clock and may use up one entry of
// tiempos_entre_inters. The listed gaps are taken in order, then tiempoEntreInterstitials applies.
// With {30, 90} and 60, the first pass needs more than 30 seconds, the next more than 90, later
// ones more than 60; a wait of exactly the gap is refused. The index must already be valid for
// ubicacionesInters.
bool PubliController::pasaEspaciado(int indice) {
  // A placement that ignores the spacing leaves the clock and the list of gaps untouched.
  if (ubicacionesInters[static_cast<std::size_t>(indice)].ignorarTiempos) {
    return true;
  }
  const std::int32_t ahora = Time_now();
  // Widened to 64 bits because the difference of two 32-bit times can overflow. The last time
  // starts at 0, so the first request sees the whole time since 1970 as elapsed.
  const std::int64_t transcurrido = std::int64_t{ahora} - tiempo_ultimo_inter;
  if (tiempos_entre_inters &&
      static_cast<std::size_t>(indice_tiempos_entre_inters) < tiempos_entre_inters->size()) {
    const int espacio =
        (*tiempos_entre_inters)[static_cast<std::size_t>(indice_tiempos_entre_inters)];
    if (transcurrido <= espacio) {
      return false;
    }
    ++indice_tiempos_entre_inters;
  } else if (transcurrido <= tiempoEntreInterstitials) {
    return false;
  }
  tiempo_ultimo_inter = ahora;
  return true;
}

void PubliController::cargarInter(int indice, bool moreApps) {
  // indiceValido does not look at ubicacionesInters, which pasaEspaciado indexes without a check,
  // so its size is tested here.
  if (!indiceValido(kInter, indice) ||
      static_cast<std::size_t>(indice) >= ubicacionesInters.size()) {
    return;
  }
  indicesCascadaInter[static_cast<std::size_t>(indice)] = 0;
  // Kept because pasaEspaciado may overwrite it; a moreApps request puts it back afterwards.
  const std::int32_t relojAntes = tiempo_ultimo_inter;
  if (pasaEspaciado(indice)) {
    pasoCascada(kInter, indice);
  }
  if (moreApps) {
    tiempo_ultimo_inter = relojAntes;
  }
}

void PubliController::mostrarInter(int indice) {
  cargarInter(indice);
}

void PubliController::ClickMoreApps(int indice) {
  cargarInter(indice, true);
}

// Names are compared whole and the pieces are not trimmed, so "Main, Scene2" would not match the
// scene "Scene2".
bool PubliController::checkBanner() const {
  const std::string activa = orb::SceneManager::active().name;
  const std::vector<std::string> escenas = dividir(escenasConBanners, ',');
  return std::find(escenas.begin(), escenas.end(), activa) != escenas.end();
}

void PubliController::cargarBanner(int indice) {
  // Checked here as well as in pasoCascada, because the position is written before the step runs.
  if (indiceValido(kBanner, indice)) {
    indicesCascadaBanner[static_cast<std::size_t>(indice)] = 0;
    pasoCascada(kBanner, indice);
  }
}

void PubliController::mostrarIncentivado(int indice) {
  if (indiceValido(kIncentivado, indice)) {
    indicesCascadaIncentivados[static_cast<std::size_t>(indice)] = 0;
    pasoCascada(kIncentivado, indice);
  }
  MyAnalytic::EventShowIncentivado();
}

void PubliController::cargarIncentivado() {
  for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
    // The try sits inside the loop so that an exception from one adapter does not keep the
    // following ones from being asked.
    try {
      if (!manejadoresRedes || i >= manejadoresRedes->size()) {
        throw std::runtime_error("los controladores de red aún no están inicializados ");
      }
      (*manejadoresRedes)[i]->cargarIncentivado();
    } catch (const std::exception& e) {
      orb::Log::error(
          std::string("aaa PubliController-91: Error en Controladores Redes, no se puede cargar el "
                      "Incentivado. ") +
          e.what() + "con la red num " + std::to_string(i));
    }
  }
}

void PubliController::OcultarBanners() {
  if (!manejadoresRedes) {
    return;
  }
  try {
    for (const orb::Ref<ZeControladorRedParent>& manejador : *manejadoresRedes) {
      if (ZeControladorRedParent* adaptador = manejador.get()) {
        adaptador->ocultarBanner();
      }
    }
  } catch (const std::exception& e) {
    orb::Log::error(std::string("aaa PubliController: Error ocultando los banners: ") + e.what());
  }
}

// With the default lists, loading "Main" requests banner 0 and interstitial 0, "Juego" requests
// neither, and a scene in neither list requests just the interstitial.
void PubliController::OnSceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& loaded) {
  // Before the adapters are up there is nothing to hide or show, and a request now would
  // only start the spacing clock.
  if (!manejadoresRedes) {
    return;
  }
  // Hiding comes first, so a banner left from the previous scene goes away even when the new scene
  // has none.
  OcultarBanners();
  for (const std::string& escena : dividir(escenasConBanners, ',')) {
    if (escena == loaded.scene.name) {
      // pasoCascada tests the active scene, not the loaded one, so the banner also needs the
      // active scene to be in the list.
      cargarBanner(0);
    }
  }
  const std::vector<std::string> sinInters = dividir(escenasSinInters, ',');
  if (std::find(sinInters.begin(), sinInters.end(), loaded.scene.name) == sinInters.end()) {
    cargarInter(0);
  }
}

void PubliController::InterstitialOpened(const std::string& red) {
  // Counted when an adapter reports the opening, not when one is requested, so requests stopped by
  // the spacing send no event.
  MyAnalytic::EventShowInter();
  InterstitialEventArgs args;
  args.setRed(red);
  OnInterstitialOpened.raise(this, args);
}

void PubliController::InterstitialCerrado(const std::string& red) {
  InterstitialEventArgs args;
  args.setRed(red);
  OnInterstitialClosed.raise(this, args);
}

void PubliController::IncentivadoCargado(const std::string& red) {
  orb::Log::info("aaa PubliController-98: Incentivado Cargado: " + red);
  IncentivadoEventArgs args;
  args.setRed(red);
  OnIncentivadoCargado.raise(this, args);
}

void PubliController::RecompensaIncentivado(const std::string& red) {
  IncentivadoEventArgs args;
  args.setRed(red);
  DarRecompensaIncentivado.raise(this, args);
  orb::Log::info("aaa PubliController-88: Dar recompensa: " + red);
}
