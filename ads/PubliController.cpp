#include "ads/PubliController.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"

namespace {

// The kinds of the four default placement tables.
struct PorDefecto {
  const char* id;
  const char* tipo;
  int width;
  int heigth;
  const char* descripcion;
};

constexpr PorDefecto kBannerPorDefecto{"PorDefecto-Banner-728x90px-", "Banner", 728, 90, "Banner"};
constexpr PorDefecto kInterPorDefecto{"PorDefecto-Interstitial-720x1080px-", "Interstitial", 720,
                                      1080, "Interstitial"};
constexpr PorDefecto kIncentivadoPorDefecto{"PorDefecto-Incentivado-720x1080px-", "Incentivado",
                                            720, 1080, "Incentivados"};
constexpr PorDefecto kNativoPorDefecto{"PorDefecto-Nativo-720x720px-", "Nativo", 720, 720,
                                       "Nativos"};

void llenarPorDefecto(const PorDefecto& tipo, const std::vector<std::string>& ordenes,
                      std::vector<PubliController::Waterfall>& cascadas,
                      std::vector<ZeUbicacion>& ubicaciones, std::vector<int>& posiciones) {
  cascadas.clear();
  ubicaciones.clear();
  posiciones.assign(ordenes.size(), 0);
  for (std::size_t j = 0; j < ordenes.size(); ++j) {
    std::vector<std::string> orden = PubliController::dividirRedes(ordenes[j]);
    cascadas.emplace_back(orden);
    ubicaciones.emplace_back(std::string(tipo.id) + std::to_string(j + 1), tipo.tipo, tipo.width,
                             tipo.heigth, std::move(orden), tipo.descripcion, false);
  }
}

// The first `count` characters of UTF-8 text, never cutting one in two.
std::string primerosCaracteres(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
  }
  return text.substr(0, end);
}

std::size_t contarCaracteres(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Two characters of `code`, or "00" when there are fewer.
std::string codigoDeDos(const std::string& code, int (*caseOf)(int)) {
  std::string two = primerosCaracteres(code, 2);
  if (contarCaracteres(two) < 2) {
    return "00";
  }
  std::transform(two.begin(), two.end(), two.begin(), [caseOf](char c) {
    return static_cast<unsigned char>(c) < 0x80 ? static_cast<char>(caseOf(c)) : c;
  });
  return two;
}

// The device's locale; none, logged under `marker`, when it cannot be read.
std::optional<orb::Locale> localeDelDispositivo(const orb::Device* device, const char* marker) {
  std::optional<orb::Locale> locale = device == nullptr ? std::nullopt : device->locale();
  if (!locale) {
    orb::Log::warning(std::string(marker) +
                      " no se pudo leer la configuración regional del dispositivo");
  }
  return locale;
}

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
  manejadoresRedes.reset();
  tiempo_ultimo_inter = 0;
  alInicializarRedes = nullptr;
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
  inicializarVariablesPorDefecto();
  startCoroutine(leerDatosApp(), "PubliController.leerDatosApp");
  orb::SceneManager::current().sceneLoaded.subscribe(this, &PubliController::OnSceneLoaded);
}

void PubliController::inicializarVariablesPorDefecto() {
  pais = getPaisAndroid();
  idioma = getIdiomaAndroid();
  llenarPorDefecto(kBannerPorDefecto, ordenPorDefectoBanners, ordenBanners, ubicacionesBanners,
                   indicesCascadaBanner);
  llenarPorDefecto(kInterPorDefecto, ordenPorDefectoInters, ordenInters, ubicacionesInters,
                   indicesCascadaInter);
  llenarPorDefecto(kIncentivadoPorDefecto, ordenPorDefectoIncentivados, ordenIncentivados,
                   ubicacionesIncentivados, indicesCascadaIncentivados);
  llenarPorDefecto(kNativoPorDefecto, ordenPorDefectoNativos, ordenNativos, ubicacionesNativos,
                   indicesCascadanativos);
}

std::string PubliController::getPaisAndroid() {
  const std::optional<orb::Locale> locale =
      localeDelDispositivo(orb::Service<orb::Device>::tryGet(), "aaa: 1654781");
  return locale ? codigoDeDos(locale->country, ::toupper) : "00";
}

std::string PubliController::getIdiomaAndroid() {
  const orb::Device* device = orb::Service<orb::Device>::tryGet();
  if (!localeDelDispositivo(device, "aaa: 1654782")) {
    return "00";
  }
  // The language's own name, so Portuguese gives "po", as the servers expect.
  return codigoDeDos(device->displayLanguage(), ::tolower);
}

std::vector<std::string> PubliController::dividirRedes(const std::string& text) {
  return dividir(text, '-');
}

std::vector<std::string> PubliController::dividir(const std::string& text, char separador) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t at = text.find(separador); at != std::string::npos;
       at = text.find(separador, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

std::string PubliController::direccionDatosApp() const {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  const std::string base = settings == nullptr ? "" : settings->getString("mediation.server");
  return base + "get_app_cliente?id=" + std::to_string(idApp) + "&version=" + versionApp +
         "&user=admin";
}

orb::Task PubliController::leerDatosApp() {
  const std::string url = direccionDatosApp();
  orb::Log::info("aaa PubliController: Pidiendo los datos de la app: " + url);
  const orb::HttpResponse respuesta = co_await orb::Service<orb::Http>::get().get(url);
  if (respuesta.error != orb::HttpError::None) {
    orb::Log::warning("aaa PubliController: No se pudieron pedir los datos de la app: " +
                      respuesta.errorText);
    co_return;
  }
  if (leerRespuestaApp(respuesta.body)) {
    inicializarControladoresRedes();
  }
}

void PubliController::inicializarControladoresRedes() {
  manejadoresRedes.emplace(controladoresRedes.size());
  for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
    try {
      orb::GameObject& objeto = *controladoresRedes[i];
      ZeControladorRedParent* red = objeto.getComponent<ZeControladorRedParent>();
      if (red == nullptr) {
        throw std::runtime_error("el objeto " + objeto.name() +
                                 " no lleva ningún ZeControladorRed");
      }
      (*manejadoresRedes)[i] = red;
      red->inicializar(this);
    } catch (const std::exception& e) {
      orb::Log::error(
          std::string("aaa PubliController-110: Error en Controladores Redes, no se puede cargar "
                      "el ZeControladorRed. ") +
          e.what());
    }
  }
  orb::Log::info("aaa PubliController: Redes inicializadas: " +
                 std::to_string(controladoresRedes.size()));
  if (alInicializarRedes) {
    alInicializarRedes();
  }
}
