// The whole mediation over loopback HTTP: the reference server, the real set-up, the shipped
// scene objects and the two SDK stand-ins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "ads/ZeAdmobController.h"
#include "game/CoinsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "scenes/MediationObjects.h"
#include "server/MediationServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::Each;
using ::testing::Field;
using ::testing::IsEmpty;
using FirstFormat = FirstAdSdkStandIn::Format;

// Counts the interstitial events and grants its own reward, as the clue map does.
class Espectador : public Behaviour {
 public:
  int abiertos = 0;
  int cerrados = 0;
  int premios = 0;

  // Subscribes to the controller's instance events, so it needs the controller that set-up made,
  // and it must be called before the first ad a test wants counted.
  void suscribir(PubliController& c) {
    c.OnInterstitialOpened.subscribe(this, &Espectador::abierto);
    c.OnInterstitialClosed.subscribe(this, &Espectador::cerrado);
    c.DarRecompensaIncentivado.subscribe(this, &Espectador::premio);
  }
  void abierto(Object* /*s*/, const InterstitialEventArgs& /*a*/) { ++abiertos; }
  void cerrado(Object* /*s*/, const InterstitialEventArgs& /*a*/) { ++cerrados; }
  void premio(Object* /*s*/, const IncentivadoEventArgs& /*a*/) { ++premios; }
};

class MediationEndToEndTest : public ::testing::Test {
 protected:
  MediationEndToEndTest() {
    PubliController::setClock([this] { return reloj; });
    // Frames poll the fixture's own curl-backed Http in place of the host's, so replies from the
    // loopback server arrive during host.step().
    host.host().stages().network = [this] { http.poll(); };
    host.settings().set("appId", "41");
    host.settings().set("versionCode", "1");
    host.settings().set("ads.unity.gameId", "1234567");
    host.scenes().registerScene("Intro", "Assets/Escenas/Intro", buildMediationObjects);
    // These scenes build nothing, so an ad object found after loading one of them must have
    // survived from Intro.
    for (const char* escena : {"Splash", "Menu", "Game"}) {
      host.scenes().registerScene(escena, std::string("Assets/Escenas/") + escena, [] {});
    }
  }
  ~MediationEndToEndTest() override {
    // Members are destroyed in reverse order, so http goes before host. Pointing the stage back at
    // the host's own Http keeps a later poll from reaching an object that is already gone.
    host.host().stages().network = [this] { host.http().poll(); };
  }

  // Starts the server on `datos` (the shipped data by default) and the first scene, and runs
  // frames until set-up has read the reply.
  void arrancar(const std::filesystem::path& datos = std::filesystem::path(ORB_ASSETS_DIR) /
                                                     "server") {
    servidor = std::make_unique<server::MediationServer>(datos);
    // Port 0 lets the system pick a free port, so the address is known only after the start and is
    // read from baseUrl().
    ASSERT_TRUE(servidor->start("127.0.0.1", 0));
    // Must be set before Intro is loaded, since that scene builds the objects that ask this server
    // for the app data.
    host.settings().set("mediation.server", servidor->baseUrl());
    host.loadScene("Intro");
    // The limit uses real time, not reloj, because the reply crosses a real socket. The number of
    // frames needed therefore varies, and a short sleep between them gives the server's side time
    // to run.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!PubliController::manejadoresRedes && std::chrono::steady_clock::now() < limite) {
      host.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(PubliController::manejadoresRedes.has_value()) << "set-up did not finish";
    controlador = PubliController::publiController.get();
    espectador = GameObject::create("Espectador")->addComponent<Espectador>();
    // Tests load further scenes while holding this raw pointer, so the object has to outlive them.
    dontDestroyOnLoad(&espectador->gameObject());
    espectador->suscribir(*controlador);
    host.step(5);  // the SDKs initialise and preload their interstitials
  }

  TestHost host;
  Http http{std::make_unique<CurlTransport>()};
  // Declared after http, which it refers to, so it is destroyed first.
  ScopedService<Http> installedHttp{http};
  std::unique_ptr<server::MediationServer> servidor;
  double reloj = 1'700'000'000;
  PubliController* controlador = nullptr;
  Espectador* espectador = nullptr;
};

// The shipped reply with the text `antes` replaced by `despues`, written into `carpeta`.
void escribirCambio(const std::filesystem::path& carpeta, const std::string& antes,
                    const std::string& despues) {
  // Works on the file as text, replacing the first match. The assertion on the match stops a test
  // from running on unchanged data when the shipped file no longer holds the expected text.
  std::ifstream enviado(std::filesystem::path(ORB_ASSETS_DIR) / "server" / "apps" / "41.json");
  std::string texto((std::istreambuf_iterator<char>(enviado)), std::istreambuf_iterator<char>());
  const std::size_t at = texto.find(antes);
  ASSERT_NE(at, std::string::npos) << antes;
  texto.replace(at, antes.size(), despues);
  std::filesystem::create_directories(carpeta / "apps");
  std::ofstream(carpeta / "apps" / "41.json") << texto;
}

// Puts Unity ahead of Admob and drops the house ads from the banner's list, so a Unity error has
// just Admob to go on to. The search text spans a line break and its indentation, so it has to
// match the layout of the shipped file exactly.
void escribirBannerUnityPrimero(const std::filesystem::path& carpeta) {
  escribirCambio(carpeta, R"("resolucion_ubicacion": "728x90px",
      "orden_redes": ["Admob", "Unity", "Nuestra"])",
                 R"("resolucion_ubicacion": "728x90px",
      "orden_redes": ["Unity", "Admob"])");
}

TEST_F(MediationEndToEndTest, SetUpReadsTheShippedReplyAndStartsEveryNetwork) {
  arrancar();
  EXPECT_EQ(controlador->tiempos_entre_inters, (std::vector<int>{30, 90}));
  ASSERT_EQ(PubliController::ubicacionesInters.size(), 2U);
  EXPECT_TRUE(PubliController::ubicacionesInters[1].ignorarTiempos);
  EXPECT_EQ(controlador->ordenBanners.at(0),
            (std::vector<std::string>{"Admob", "Unity", "Nuestra"}));
  EXPECT_EQ(PubliController::manejadoresRedes->size(), 3U);
  EXPECT_EQ(host.firstAdSdk().initializeCalls(), 1);
  ASSERT_EQ(host.secondAdSdk().initializations().size(), 1U);
  EXPECT_EQ(host.secondAdSdk().initializations()[0].gameId, "1234567");
  EXPECT_TRUE(Log::contains("aaa PubliController: Datos de la app leídos: 4 ubicaciones"));
  // Menu is an empty scene here, so the checks below find objects that Intro built and that were
  // kept across the load.
  host.loadScene("Menu");
  ASSERT_TRUE(PubliController::publiController);
  EXPECT_TRUE(GameObject::find("ZeAdmobController") != nullptr);
  EXPECT_TRUE(ControladorIncentivado::_Instance);
}

TEST_F(MediationEndToEndTest, AnAdmobInterstitialNotReadyHandsOnToUnityWhichReportsOpenedTwice) {
  // Set before arrancar, whose last frames already preload the interstitials.
  host.firstAdSdk().behaviour(FirstFormat::Interstitial).fill = false;
  arrancar();
  controlador->mostrarInter(0);
  host.step(3);
  EXPECT_THAT(host.secondAdSdk().shows(), ::testing::ElementsAre("video"));
  EXPECT_EQ(host.firstAdSdk().adOnScreen(), nullptr);
  ASSERT_TRUE(host.secondAdSdk().closeShownAd());
  host.step(3);
  // One video gives two opened events but a single closed one, so a subscriber cannot treat them
  // as pairs.
  EXPECT_EQ(espectador->abiertos, 2);
  EXPECT_EQ(espectador->cerrados, 1);
}

TEST_F(MediationEndToEndTest, ANetworkWithoutAnAdapterEndsTheRequest) {
  TempFolder datos;
  // The second interstitial placement now starts with a name that no network has. Admob comes next
  // in the list, yet it is not tried: an unknown name stops the request instead of being skipped.
  escribirCambio(datos.path(), R"("orden_redes": ["Nuestra", "Admob", "Unity"])",
                 R"("orden_redes": ["Desconocida", "Admob"])");
  arrancar(datos.path());
  controlador->mostrarInter(1);
  host.step(3);
  EXPECT_TRUE(Log::contains("No hay controlador para la red Desconocida"));
  EXPECT_EQ(host.firstAdSdk().adOnScreen(), nullptr);
  EXPECT_THAT(host.secondAdSdk().shows(), IsEmpty());
}

TEST_F(MediationEndToEndTest, TheServersSpacingListPacesAdmobInterstitials) {
  arrancar();
  const double inicio = reloj;
  // closeShownAd tells whether an ad was on screen, which makes it the answer to whether the
  // spacing let this request through.
  const auto mostrarYCerrar = [this] {
    controlador->mostrarInter(0);
    host.step(3);
    const bool mostrado = host.firstAdSdk().closeShownAd();
    host.step(3);
    return mostrado;
  };
  EXPECT_TRUE(mostrarYCerrar());
  // With the list 30, 90 from the server, 61 s after the first ad is still too early and 91 s is
  // enough. After the second ad the limit lies at 60 s: exactly 60 is refused and 61 passes. Three
  // of the five attempts show an ad, which gives the three opened and three closed events.
  reloj = inicio + 61;
  EXPECT_FALSE(mostrarYCerrar());
  reloj = inicio + 91;
  EXPECT_TRUE(mostrarYCerrar());
  reloj = inicio + 91 + 60;
  EXPECT_FALSE(mostrarYCerrar());
  reloj = inicio + 91 + 61;
  EXPECT_TRUE(mostrarYCerrar());
  EXPECT_EQ(espectador->abiertos, 3);
  EXPECT_EQ(espectador->cerrados, 3);
}

// The shipped data with the banner's waterfall turned round: "Unity" first, then "Admob".
bool pidioBanner(const FirstAdSdkStandIn& sdk) {
  // Looks through the requests made since the start of the test, so one banner load is enough to
  // make it true from then on.
  for (const AdLoadRecord& carga : sdk.requests()) {
    if (carga.kind == "banner") {
      return true;
    }
  }
  return false;
}

TEST_F(MediationEndToEndTest, AUnityErrorHandsTheBannerOnOnlyWhileInABannerScene) {
  TempFolder datos;
  escribirBannerUnityPrimero(datos.path());
  arrancar(datos.path());
  host.loadScene("Menu");
  host.step(3);
  ASSERT_TRUE(host.secondAdSdk().bannerOnScreen());
  host.loadScene("Game");
  // Raised while Game is the current scene, so the banner is not handed on. The log names Admob as
  // having no controller although that network is set up: the same error back in Menu does reach
  // it.
  host.secondAdSdk().raiseError("Network error");
  host.step(3);
  EXPECT_TRUE(Log::contains("aaa: No hay controlador para la red Admob"));
  EXPECT_FALSE(pidioBanner(host.firstAdSdk()));

  host.loadScene("Menu");
  host.step(3);
  host.secondAdSdk().raiseError("Network error");
  host.step(3);
  EXPECT_TRUE(pidioBanner(host.firstAdSdk()));
}

TEST_F(MediationEndToEndTest, ARewardWatchedToTheEndReachesThePurseAndEveryOtherSubscriber) {
  arrancar();
  GameObject* boton = GameObject::create("Boton");
  GameObject::create("Etiqueta")->transform().setParent(&boton->transform());
  auto* monedero = GameObject::create("Monedero")->addComponent<CoinsController>();
  monedero->botonRecompensa = boton;
  // Gives the purse a frame to start before an ad is requested.
  host.step();
  controlador->cargarIncentivado();
  host.step(3);
  // The first SDK and the house ads each report a loaded rewarded ad.
  EXPECT_EQ(ControladorIncentivado::_Instance->getIncentivadosCargados(), 2);
  controlador->mostrarIncentivado(0);
  host.step(3);
  ASSERT_TRUE(host.firstAdSdk().closeShownAd());
  host.step(3);
  EXPECT_EQ(monedero->coins, 1);
  // Reads the preferences afresh, which shows that the coin was stored and not just held by the
  // component.
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 1);
  EXPECT_EQ(espectador->premios, 1);
}

TEST_F(MediationEndToEndTest, ARejectedConsentMakesEveryFirstSdkRequestNonPersonalised) {
  // The answer has to be in place before arrancar, because set-up already sends ad requests.
  host.prefs().setInt("GDPR_Aceptado", 2);
  arrancar();
  host.loadScene("Menu");
  controlador->cargarIncentivado();
  controlador->mostrarInter(0);
  host.step(5);
  const auto& peticiones = host.firstAdSdk().requests();
  // Without a minimum size the loop below would pass on an empty list. ASSERT is used so that the
  // test stops here.
  ASSERT_GE(peticiones.size(), 3U);
  for (const AdLoadRecord& p : peticiones) {
    EXPECT_EQ(p.extras.count("npa"), 1U) << p.kind;
    EXPECT_EQ(p.extras.at("npa"), "1") << p.kind;
  }
}

TEST_F(MediationEndToEndTest, WithoutAConsentAnswerRequestsArePersonalised) {
  arrancar();
  controlador->cargarIncentivado();
  host.step(3);
  // Each also matches an empty list, so the check below means something only once a request is
  // known to exist.
  ASSERT_FALSE(host.firstAdSdk().requests().empty());
  EXPECT_THAT(host.firstAdSdk().requests(), Each(Field(&AdLoadRecord::extras, IsEmpty())));
}

}  // namespace
}  // namespace orb::test
