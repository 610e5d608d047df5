#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/AdJournal.h"
#include "ads/PubliController.h"
#include "game/ClueMapManager.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// The whole game with its shipped scenes, the mediation server's reply answered in memory, and the
// mediation's clock moved by hand. Neither SDK has an interstitial to give (the settings say so),
// the first has rewarded ads, and the campaign server does not answer, so interstitials end at
// the house ads' default page.
class JournalRun {
 public:
  static constexpr const char* kMediacion = "http://mediacion.test/";
  static constexpr const char* kDatosApp =
      "http://mediacion.test/get_app_cliente?id=41&version=1&user=admin";
  static constexpr const char* kPaginas = "http://paginas.test/defecto/";
  // Interstitial 0 asks AdMob, the second SDK and then the house ads; the spacing list is 30, 90.
  static constexpr const char* kRespuestaApp =
      R"([{"tiempo_entre_inters":[30,90],"categories":["puzzle"],"ubicaciones":[)"
      R"({"id_ubicacion":"Orbwright-Interstitial-720x1080px-1","nombre_ubicacion":"Interstitial",)"
      R"("orden_redes":["Admob","Unity","Nuestra"]},)"
      R"({"id_ubicacion":"Orbwright-Incentivado-720x1080px-1","nombre_ubicacion":"Incentivado",)"
      R"("orden_redes":["Admob","Nuestra","Unity"]}]}])";
  static constexpr double kInicio = 1'700'000'000;

  // The settings a recorded run had; `ajustar` may change them before anything starts.
  explicit JournalRun(const std::function<void(Settings&)>& ajustar = {}) {
    PubliController::setClock([this] { return reloj; });
    Settings& s = host.settings();
    s.set("appId", "41");
    s.set("versionCode", "1");
    s.set("mediation.server", kMediacion);
    s.set(ZeNuestraController::kServerSetting, "http://casa.test/");
    s.set(ZeNuestraController::kDefaultPagesSetting, kPaginas);
    s.set("ads.policyFolder", "http://paginas.test/politicas/");
    s.set("sdk.first.interstitial.fill", "false");
    s.set("sdk.second.video.fill", "false");
    if (ajustar) {
      ajustar(s);
    }
    host.web().answerPrefix(kPaginas, [](const std::string&) {
      HttpResponse reply;
      reply.status = 200;
      reply.body = "<html>anuncio</html>";
      return reply;
    });
    host.answer(kDatosApp, 200, kRespuestaApp);
    registerBuildScenes(host.scenes());
    host.loadScene("Assets/Escenas/Intro");
    host.step(6);
    host.prefs().setInt("nivel", 1);
  }

  // Three scene loads, a house-ad interstitial closed by its button, the rewarded preload of the
  // title's start button, a rewarded ad from the clue map watched to the end, and an
  // interstitial refused by the spacing.
  void play() {
    host.loadScene("Menu");
    host.step(2);
    ZeNuestraController::esta->clickCerrarInter();
    avanzar(20);
    PubliController::publiController->cargarIncentivado();
    host.step(3);
    host.loadScene("Game");
    host.step(2);
    GameObject::find("ClueMapManager")->getComponent<ClueMapManager>()->OnWatchMoreButtonClick();
    host.step(3);
    host.firstAdSdk().closeShownAd();
    host.step(3);
    avanzar(80);
    host.loadScene("Menu");
    host.step(2);
  }

  void avanzar(double segundos) {
    reloj += segundos;
    host.step();
  }

  TestHost host;
  double reloj = kInicio;
};

}  // namespace orb::test
