// The house ads over loopback HTTP: the reference server, the real mediation set-up, the shipped
// scene objects, the web view stand-in loading the pages from the server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/PubliController.h"
#include "game/CoinsController.h"
#include "houseads/ZeGDPRPopup.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/json/Json.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MediationObjects.h"
#include "server/MediationServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The shipped server data with house ads first in the rewarded waterfall.
void copiarDatosConIncentivadoPropio(const std::filesystem::path& carpeta) {
  // The change is made in a copy, so the shipped data stays as it is for the other tests.
  const std::filesystem::path enviados = std::filesystem::path(ORB_ASSETS_DIR) / "server";
  std::filesystem::copy(enviados, carpeta, std::filesystem::copy_options::recursive);
  std::ifstream entrada(carpeta / "apps" / "41.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  // The match is exact, including the line break and the indentation, so reformatting the shipped
  // file makes the search fail and the assertion below report it.
  const std::string antes = R"("orden_redes": ["Admob", "Nuestra", "Unity"],
      "descripcion": "Incentivados")";
  const std::size_t at = texto.find(antes);
  ASSERT_NE(at, std::string::npos);
  texto.replace(at, antes.size(), R"("orden_redes": ["Nuestra", "Admob", "Unity"],
      "descripcion": "Incentivados")");
  // The temporary stream is flushed and closed at the end of this statement, before a server is
  // started on the folder.
  std::ofstream(carpeta / "apps" / "41.json", std::ios::trunc) << texto;
}

// Joins a headless host to a server on a loopback port. The constructor prepares settings and
// scenes, arrancar starts the server and the first scene, and esperar runs frames until a network
// result shows up. Two clocks are in play: the network waits use real time, while the ads see
// `clock`, which the tests move by hand.
class HouseAdsEndToEndTest : public ::testing::Test {
 protected:
  HouseAdsEndToEndTest() {
    PubliController::setClock([this] { return clock; });
    // Frames now poll this fixture's curl-backed Http instead of the host's own, so requests reach
    // the server.
    host.host().stages().network = [this] { http.poll(); };
    host.settings().set("appId", "41");
    host.settings().set("versionCode", "1");
    host.setLocale("es_ES");
    host.setLanguage(SystemLanguage::Spanish);
    host.scenes().registerScene("Intro", "Assets/Escenas/Intro", buildMediationObjects);
    host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
  }
  ~HouseAdsEndToEndTest() override {
    // Null when a test ended before arrancar created the server.
    if (servidor) {
      servidor->stop();
    }
    // `http` is declared after `host` and so is destroyed first; the stage must stop referring to
    // it before that.
    host.host().stages().network = [this] { host.http().poll(); };
  }

  // Runs frames, waiting for the loopback server, until `done` holds; false after 10 s.
  bool esperar(const std::function<bool()>& done) {
    // Measured on the steady clock, because `clock` stands still while frames run.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limite) {
      host.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition met by the last frame before the limit still counts.
    return done();
  }

  // Starts the server on `datos` and the first scene, and runs until the campaigns are read.
  void arrancar(const std::filesystem::path& datos) {
    servidor = std::make_unique<server::MediationServer>(datos, &registro);
    // Port 0 lets the system choose a free port, so the base address is known only after the
    // start.
    ASSERT_TRUE(servidor->start("127.0.0.1", 0));
    // All four addresses lead to the one server and are set before the scene is loaded, so its
    // objects find them from their first frame.
    for (const char* clave : {"mediation.server", "houseads.server", "houseads.defaultPagesFolder",
                              "ads.policyFolder"}) {
      host.settings().set(clave, servidor->baseUrl());
    }
    host.loadScene("Intro");
    ASSERT_TRUE(esperar([] {
      // The controller exists only once the scene has built it, so the pointer is tested before
      // the campaigns.
      return ZeNuestraController::esta && ZeNuestraController::esta->campanyas;
    })) << "the campaigns never arrived";
    // Set only after the campaigns have arrived; when an assertion above fails, both pointers stay
    // null.
    controlador = PubliController::publiController.get();
    nuestra = ZeNuestraController::esta.get();
  }

  std::shared_ptr<WebViewPageStandIn> pagina() { return host.webView().newestPage(); }
  bool cargada() {
    return pagina() != nullptr && pagina()->loadState() == WebViewPageStandIn::LoadState::Loaded;
  }

  // The server's log lines for `path`, once the server has stopped.
  std::vector<Json> lineasDe(const std::string& path) {
    // Stopping first means the server is no longer writing to the log while it is read. Call this
    // after the last page load; further calls read the same log again.
    servidor->stop();
    std::vector<Json> lineas;
    std::istringstream texto(registro.str());
    for (std::string linea; std::getline(texto, linea);) {
      Json json = Json::parse(linea);
      if (json["path"].asString() == path) {
        lineas.push_back(json);
      }
    }
    return lineas;
  }

  TestHost host;
  Http http{std::make_unique<CurlTransport>()};
  ScopedService<Http> installedHttp{http};
  // Declared before the server, which holds a pointer to it, so the log outlives the server.
  std::ostringstream registro;
  std::unique_ptr<server::MediationServer> servidor;
  double clock = 1'700'000'000;
  PubliController* controlador = nullptr;
  ZeNuestraController* nuestra = nullptr;
};

TEST_F(HouseAdsEndToEndTest,
       HouseAdsComeFromTheServerWithTheirTrackingAndTheRewardReachesThePurse) {
  TempFolder datos;
  copiarDatosConIncentivadoPropio(datos.path() / "server");
  arrancar(datos.path() / "server");
  // Four slots come from the shipped campaigns, and the ads below use the first three in turn.
  ASSERT_EQ(nuestra->campanyas->size(), 4U);
  EXPECT_EQ((*nuestra->campanyas)[0]->id, "tumbleway-es");
  const std::string base = servidor->baseUrl();
  const std::string dispositivo = host.device().deviceId();
  // The tail shared by the server's page addresses: language and country come from the es_ES
  // locale, and the device id from the host.
  const std::string comun = "&idioma=es&pais=ES&plataforma=Android&id_dispositivo=" + dispositivo;

  GameObject* boton = GameObject::create("Boton");
  GameObject::create("Etiqueta")->transform().setParent(&boton->transform());
  auto* monedero = GameObject::create("Monedero")->addComponent<CoinsController>();
  // Assigned before the first frame runs, so the purse has its button from the start.
  monedero->botonRecompensa = boton;
  host.step();

  // The more-apps interstitial: house ads first, from the first campaign.
  controlador->mostrarInter(1);
  ASSERT_TRUE(esperar([this] { return cargada(); }));
  // The location in the address counts from 1 while the call counts from 0: mostrarInter(1) gives
  // "Interstitial-720x1080px-2", and mostrarIncentivado(0) further down gives "-1". The app,
  // campaign and resource ids are the tracking that the server's log is checked for at the end.
  EXPECT_EQ(pagina()->url(),
            base +
                "tumbleway_full_es.html?formato=vertical&enviar_eventos=true&app_origen=41"
                "&version_app=1&app_destino=42&id_ubicacion=Orbwright-Interstitial-720x1080px-2"
                "&id_recurso=tw-es-inter&id_campanya=tumbleway-es" +
                comun);
  EXPECT_EQ(pagina()->status(), 200);
  // The interstitial is closed before the next ad is asked for.
  ASSERT_TRUE(nuestra->botonCerrarInterstitial->getComponent<Button>()->click());

  // The next campaign's rewarded page is kept among the game's own assets.
  controlador->mostrarIncentivado(0);
  ASSERT_TRUE(esperar([this] { return cargada(); }));
  EXPECT_THAT(pagina()->url(), StartsWith("file://"));
  EXPECT_THAT(pagina()->url(), ::testing::HasSubstr("tumbleway_promo.html?enviar_eventos=true"));
  // Moves past the 15 seconds without waiting for them; the frame that follows lets the ad notice
  // the new time before the click.
  clock += 16;
  host.step();
  ASSERT_TRUE(nuestra->botonCerrarIncentivado->getComponent<Button>()->click());
  EXPECT_EQ(monedero->coins, 1);

  // And the one after it comes from the server again; it cannot be closed for 15 seconds.
  controlador->mostrarIncentivado(0);
  ASSERT_TRUE(esperar([this] { return cargada(); }));
  EXPECT_EQ(pagina()->url(),
            base +
                "lanternfall_full.html?formato=recompensa&enviar_eventos=true&app_origen=41"
                "&version_app=1&app_destino=43&id_ubicacion=Orbwright-Incentivado-720x1080px-1"
                "&id_recurso=lf-rewarded&id_campanya=lanternfall" +
                comun);
  // Ten seconds are too few: the click's result is ignored, and the unchanged purse shows that
  // neither a close nor a reward took place.
  clock += 10;
  host.step();
  nuestra->botonCerrarIncentivado->getComponent<Button>()->click();
  EXPECT_EQ(monedero->coins, 1);
  // Ten and six make 16 seconds, past the limit, so this click closes the page and the second coin
  // arrives.
  clock += 6;
  host.step();
  ASSERT_TRUE(nuestra->botonCerrarIncentivado->getComponent<Button>()->click());
  EXPECT_EQ(monedero->coins, 2);
  // Read from reopened preferences, so the coins must have been saved, not just held in memory.
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 2);

  // This stops the server, so it comes after the last ad. A single line means the campaigns were
  // requested once for all three ads.
  const std::vector<Json> campanyas = lineasDe("/get_campanas_cliente");
  ASSERT_EQ(campanyas.size(), 1U);
  const Json pedido = campanyas[0]["query"];
  // The key occurs once per category in the address, and the log gathers its values into an array
  // in the order they were sent.
  EXPECT_EQ(pedido["categorias[]"].asStringArray(), (std::vector<std::string>{"puzzle", "kids"}));
  EXPECT_EQ(pedido["pais"].asString(), "ES");
  EXPECT_EQ(pedido["idioma"].asString(), "es");
  EXPECT_EQ(pedido["id"].asString(), "41");

  const std::vector<Json> inters = lineasDe("/tumbleway_full_es.html");
  ASSERT_EQ(inters.size(), 1U);
  EXPECT_EQ(inters[0]["query"]["id_campanya"].asString(), "tumbleway-es");
  EXPECT_EQ(inters[0]["query"]["id_recurso"].asString(), "tw-es-inter");
  EXPECT_EQ(inters[0]["query"]["id_ubicacion"].asString(), "Orbwright-Interstitial-720x1080px-2");
  EXPECT_EQ(inters[0]["query"]["enviar_eventos"].asString(), "true");
  // One line for this page shows that the early click did not load it again. The rewarded page
  // kept in the assets was opened from a file.
  const std::vector<Json> incentivados = lineasDe("/lanternfall_full.html");
  ASSERT_EQ(incentivados.size(), 1U);
  EXPECT_EQ(incentivados[0]["query"]["id_recurso"].asString(), "lf-rewarded");
  EXPECT_EQ(incentivados[0]["query"]["id_ubicacion"].asString(),
            "Orbwright-Incentivado-720x1080px-1");
  EXPECT_EQ(incentivados[0]["query"]["id_dispositivo"].asString(), dispositivo);
}

// Uses the shipped data unchanged, since the order of the networks in a waterfall doesn't matter
// to the popup.
TEST_F(HouseAdsEndToEndTest, TheConsentPopupAsksASpanishUserAndLinksEveryNetworksPolicy) {
  arrancar(std::filesystem::path(ORB_ASSETS_DIR) / "server");
  ZeGDPRPopup& popup = *ZeGDPRPopup::esta;
  // The popup's first child holds what the user sees, so its being active means the question is on
  // screen.
  EXPECT_TRUE(popup.transform().children().at(0)->gameObject().activeSelf());
  EXPECT_EQ(popup.pregunta->text(), "¿Continuar viendo anuncios relevantes para ti?");
  std::vector<std::string> etiquetas;
  for (Transform* fila : popup.contenedorLinks->transform().children()) {
    // Inactive rows are skipped, so the list holds just the links on show; a row's label is its
    // first child.
    if (fila->gameObject().activeSelf()) {
      etiquetas.push_back(fila->children().at(0)->gameObject().getComponent<Text>()->text());
    }
  }
  EXPECT_THAT(etiquetas,
              ElementsAre("Google Admob Ads Policy", "Unity Ads Policy", "Plovia Ads Policy"));

  // Index 2 counts all rows, active or not. It must be the Plovia row, as the address checked
  // below belongs to that policy.
  popup.contenedorLinks->transform().children().at(2)->gameObject().getComponent<Button>()->click();
  ASSERT_TRUE(esperar([this] { return cargada(); }));
  EXPECT_EQ(pagina()->url(), servidor->baseUrl() + "plovia_gdpr.html");
  EXPECT_EQ(pagina()->status(), 200);
  // Refusing still works after a policy page has been opened. It is stored as 2, and the reopened
  // preferences show that it was saved.
  popup.rechazar->click();
  EXPECT_EQ(host.reopenPrefs()->getInt("GDPR_Aceptado"), 2);
}

}  // namespace
}  // namespace orb::test
