#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/IncentivadoEventArgs.h"
#include "ads/InterstitialEventArgs.h"
#include "ads/ZeControladorRedParent.h"
#include "ads/ZeUbicacion.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Task.h"
#include "platform/json/Json.h"

// The mediation controller: reads the ad configuration from the mediation server, walks each
// placement's waterfall of networks to load and show banners, interstitials and rewarded ads,
// spaces interstitials in time, and turns the adapters' reports into events for the game.
// One lives for the whole run, reached through `publiController`.
class PubliController : public orb::Behaviour {
 public:
  using Waterfall = std::optional<std::vector<std::string>>;

  // Settings (set on the scene's component).
  int idApp = 0;
  std::string versionApp = "1";
  std::vector<std::string> ordenPorDefectoBanners{"Admob-Nuestra"};
  std::vector<std::string> ordenPorDefectoInters{"Admob-Nuestra"};
  std::vector<std::string> ordenPorDefectoIncentivados{"Admob-Nuestra"};
  std::vector<std::string> ordenPorDefectoNativos{"Admob-Nuestra"};
  int tiempoEntreInterstitials = 60;
  std::string escenasConBanners = "Main,Scene2";
  std::string escenasSinInters = "Splash,Juego";
  // The objects carrying the adapters, in lookup order.
  std::vector<orb::Ref<orb::GameObject>> controladoresRedes;

  // Filled at set-up: per kind, per placement index, the waterfall.
  std::vector<Waterfall> ordenBanners;
  std::vector<Waterfall> ordenInters;
  std::vector<Waterfall> ordenIncentivados;
  std::vector<Waterfall> ordenNativos;
  std::optional<std::vector<int>> tiempos_entre_inters;
  int indice_tiempos_entre_inters = 0;
  std::optional<std::vector<std::string>> categories;

  // Run once this controller has initialised the adapters: the consent popup's set-up, installed
  // by the scene that places the popup. Empty runs nothing.
  std::function<void()> onNetworksInitialized;

  // One value for the whole process; defined beside their reset, in PubliController.cpp.
  static orb::Ref<PubliController> publiController;
  static bool inicializado;
  static std::string pais;
  static std::string idioma;
  static std::vector<ZeUbicacion> ubicacionesBanners;
  static std::vector<ZeUbicacion> ubicacionesInters;
  static std::vector<ZeUbicacion> ubicacionesIncentivados;
  static std::vector<ZeUbicacion> ubicacionesNativos;
  static std::vector<int> indicesCascadaBanner;
  static std::vector<int> indicesCascadaInter;
  static std::vector<int> indicesCascadaIncentivados;
  static std::vector<int> indicesCascadanativos;
  // None until the configuration reply has been read; entries without an adapter stay empty.
  static std::optional<std::vector<orb::Ref<ZeControladorRedParent>>> manejadoresRedes;
  static std::int32_t tiempo_ultimo_inter;

  // Raised with this controller as sender and the reporting network in `Red`.
  orb::Event<IncentivadoEventArgs> OnIncentivadoCargado{"OnIncentivadoCargado"};
  orb::Event<IncentivadoEventArgs> DarRecompensaIncentivado{"DarRecompensaIncentivado"};
  orb::Event<InterstitialEventArgs> OnInterstitialOpened{"OnInterstitialOpened"};
  orb::Event<InterstitialEventArgs> OnInterstitialClosed{"OnInterstitialClosed"};

  // The shared fields, and the wall clock behind `Time_now`, as a new process starts with them;
  // run by `orb::resetSharedState()`.
  static void resetSharedState();
  // Replaces the wall clock behind `Time_now` (seconds since 1970, UTC); empty restores it.
  static void setClock(std::function<double()> clock);

  // Game to controller.
  void mostrarInter(int indice);
  // `moreApps`: the request is still tested against the spacing, but does not restart it.
  void cargarInter(int indice, bool moreApps = false);
  void ClickMoreApps(int indice = 1);
  void cargarBanner(int indice);
  void OcultarBanners();
  void mostrarIncentivado(int indice);
  void cargarIncentivado();
  bool checkBanner() const;

  // Adapter to controller; `red` is the adapter's own identifier, e.g. "Admob".
  void InterstitialOpened(const std::string& red);
  void InterstitialCerrado(const std::string& red);
  void IncentivadoCargado(const std::string& red);
  void RecompensaIncentivado(const std::string& red);
  static void cargarSiguienteInter(int indice);
  static void cargarSiguienteIncentivado(int indice);
  void cargarSiguienteBanner(int indice);
  static ZeControladorRedParent* getControladorRed(const std::string& red);
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  static std::int32_t Time_now();

  // Set-up steps.
  void inicializarVariablesPorDefecto();
  orb::Task leerDatosApp();
  static std::optional<std::vector<ZeUbicacion>> GetUbicacionesFromJson(const orb::Json& node);
  static std::optional<std::vector<std::string>> GetStringArray(const orb::Json& node);
  static std::optional<std::vector<int>> GetIntArray(const orb::Json& node);
  static std::vector<std::string> dividirRedes(const std::string& text);
  // False, logged, when a placement's index lies outside its kind's table; the placements
  // before it stay sorted.
  bool asignarOrdenRedesEnUbicaciones(const std::vector<ZeUbicacion>& ubicaciones);
  // Reads the app-data reply body into the settings and tables; false, logged, when set-up must
  // end here (whatever was read before the fault stays).
  bool readAppDataReply(std::string_view body);
  void inicializarControladoresRedes();
  static std::string getPaisAndroid();
  static std::string getIdiomaAndroid();

  void OnSceneLoaded(orb::Object* sender, const orb::SceneLoaded& loaded);

 protected:
  void awake() override;
  void start() override;

 private:
  // What differs between the three formats in a waterfall step.
  struct Format;
  static const Format kBannerFormat;
  static const Format kInterstitialFormat;
  static const Format kRewardedFormat;

  // Every piece between separators, empty ones included; never trimmed.
  static std::vector<std::string> split(const std::string& text, char separator);
  void waterfallStep(const Format& format, int indice);
  // Logs the format's no-such-placement line when `indice` is not in its tables.
  bool isValidIndex(const Format& format, int indice) const;
  bool passesSpacing(int indice);
  // Tells the journal which networks a rewarded preload asks.
  void journalPreload() const;
  std::string appDataAddress() const;
  bool readPlacements(const orb::Json& reply);
};
