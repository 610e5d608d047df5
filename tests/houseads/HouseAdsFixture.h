#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "scenes/HouseAdObjects.h"
#include "tests/ads/AdaptersFixture.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// A campaign object of the reply: its id, the app it promotes, its resources as (id, url, tipo).
struct ResourceSpec {
  std::string id, url, tipo;
};
inline std::string campaignJson(const std::string& id, int idApp,
                                const std::vector<ResourceSpec>& resources) {
  std::string json =
      R"({"_id":")" + id + R"(","id_app":)" + std::to_string(idApp) + R"(,"recursos":[)";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    json += (i == 0 ? "" : ",") + std::string(R"({"id":")") + resources[i].id + R"(","url":")" +
            resources[i].url + R"(","tipo":")" + resources[i].tipo + R"(","plataforma":"Android"})";
  }
  return json + "]}";
}

// The mediation controller over fake networks and the house-ad objects as the first scene places
// them, on a headless host; the app-data and campaign requests are answered in memory, and the
// clock behind the mediation's `Time_now` is moved by hand. The device is Spanish (ES, es); the
// app is 12, version 3, on device "disp-1".
class HouseAdsTest : public ::testing::Test {
 protected:
  static constexpr const char* kServer = "http://mediacion.test/";
  static constexpr const char* kAppData =
      "http://mediacion.test/get_app_cliente?id=7&version=3&user=admin";
  static constexpr const char* kCampaignRequest =
      "http://casa.test/get_campanas_cliente?pais=ES&idioma=es&categorias[]=puzzle"
      "&categorias[]=kids&plataforma=Android&user=admin&id=12&version=3";
  static constexpr const char* kDefaultPages = "http://paginas.test/defecto/";
  static constexpr const char* kPolicyPages = "http://paginas.test/politicas/";
  // Keeps every default table and gives the categories.
  static constexpr const char* kAppReply =
      R"([{"tiempo_entre_inters":null,"categories":["puzzle","kids"],)"
      R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

  HouseAdsTest() {
    PubliController::setClock([this] { return clock; });
    host.settings().set("mediation.server", kServer);
    host.settings().set(ZeNuestraController::kServerSetting, "http://casa.test/");
    host.settings().set(ZeNuestraController::kDefaultPagesSetting, kDefaultPages);
    host.settings().set("ads.policyFolder", kPolicyPages);
    host.setLocale("es_ES");
    host.setLanguage(SystemLanguage::Spanish);
    ZeAnaliticaController::IDApp = 12;
    ZeAnaliticaController::Version = "3";
    ZeAnaliticaController::id_telefono = "disp-1";
    ZeAnaliticaController::pais = "ES";
    for (const char* scene : {"Intro", "Main", "Menu"}) {
      host.scenes().registerScene(scene, std::string("Assets/Escenas/") + scene, [] {});
    }
    host.loadScene("Intro");
  }
  // The controller with a fake network per name, then the house-ad network; every waterfall is
  // "Nuestra" alone unless `adjust` says otherwise.
  PubliController& create(const std::vector<std::string>& fakeNames = {},
                          const std::function<void(PubliController&)>& adjust = {}) {
    controller = GameObject::create("PubliController")->addComponent<PubliController>();
    controller->idApp = 7;
    controller->versionApp = "3";
    controller->ordenPorDefectoBanners = {"Nuestra"};
    controller->ordenPorDefectoInters = {"Nuestra"};
    controller->ordenPorDefectoIncentivados = {"Nuestra"};
    controller->escenasConBanners = "Intro,Main";
    for (const std::string& name : fakeNames) {
      GameObject* object = GameObject::create("Red" + name);
      fakes.push_back(object->addComponent<FakeRed>(name));
      controller->controladoresRedes.emplace_back(object);
    }
    buildHouseAdObjects(*controller);
    nuestra = controller->controladoresRedes.back()->getComponent<ZeNuestraController>();
    if (adjust) {
      adjust(*controller);
    }
    events.listen(*controller);
    return *controller;
  }

  // Runs the set-up with the campaign request answered by `campaigns` with `status` (0: not
  // answered, so the request fails to connect), up to the frames after they have been read.
  void start(const std::string& campaigns, int status = 200) {
    host.answer(kAppData, 200, kAppReply);
    if (status != 0) {
      host.answer(kCampaignRequest, status, campaigns);
    }
    host.step(6);
    ASSERT_TRUE(PubliController::manejadoresRedes.has_value()) << "the set-up did not finish";
  }

  // The set-up with one campaign of every format (banner "b", interstitial "i", rewarded "r"),
  // whose pages the web server answers with `pageBody`.
  void startWithEveryFormat(const std::string& pageBody) {
    host.web().answerPrefix("https://casa.test/", [pageBody](const std::string&) {
      HttpResponse reply;
      reply.status = 200;
      reply.body = pageBody;
      return reply;
    });
    start("[" +
          campaignJson("A", 31,
                       {{"b", "https://casa.test/b.html", "Banner"},
                        {"i", "https://casa.test/i.html", "Interstitial"},
                        {"r", "https://casa.test/r.html", "Incentivado"}}) +
          "]");
  }

  FakeRed& fake(std::size_t i = 0) { return *fakes.at(i); }
  // The adapter's frames: 0 interstitial, 1 banner, 2 rewarded.
  GameObject& frame(std::size_t i) { return nuestra->transform().children().at(i)->gameObject(); }

  // The newest page of the web view that is alive and not destroyed, or null.
  std::shared_ptr<WebViewPageStandIn> page() { return host.webView().newestPage(); }
  std::size_t livePages() { return host.webView().pages().size(); }

  TestHost host;
  double clock = 1'700'000'000;
  PubliController* controller = nullptr;
  ZeNuestraController* nuestra = nullptr;
  std::vector<FakeRed*> fakes;
  ControllerEvents events;
};

}  // namespace orb::test
