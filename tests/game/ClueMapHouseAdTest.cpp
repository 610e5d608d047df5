#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "game/ClueMapManager.h"
#include "game/GameController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kMediacion = "http://mediacion.test/";
constexpr const char* kDatosApp =
    "http://mediacion.test/get_app_cliente?id=41&version=1&user=admin";
constexpr const char* kPaginas = "http://paginas.test/defecto/";
// The rewarded placement asks AdMob first and then the house ads.
constexpr const char* kRespuestaApp =
    R"([{"tiempo_entre_inters":null,"categories":["puzzle"],"ubicaciones":[)"
    R"({"id_ubicacion":"Orbwright-Incentivado-720x1080px-1","nombre_ubicacion":"Incentivado",)"
    R"("orden_redes":["Admob","Nuestra"]}]}])";
// A frame length that sums exactly in binary, so that chained one-second waits do not drift.
constexpr double kExactFrame = 1.0 / 64;

// The whole game as it starts: the first scene's long-lived objects (the mediation over AdMob, the
// second SDK and the house ads, the rewarded relay, the sound manager, the dialogs), the
// mediation server's reply answered in memory, and then level 1 of the shipped catalogue. AdMob
// has no rewarded ad to give, and the campaign server does not answer, so the house ads show
// their default rewarded page. The mediation's clock is moved by hand.
class ClueMapHouseAdTest : public ::testing::Test {
 protected:
  ClueMapHouseAdTest() {
    PubliController::setClock([this] { return reloj; });
    host.settings().set("appId", "41");
    host.settings().set("versionCode", "1");
    host.settings().set("mediation.server", kMediacion);
    host.settings().set(ZeNuestraController::kServerSetting, "http://casa.test/");
    host.settings().set(ZeNuestraController::kDefaultPagesSetting, kPaginas);
    host.settings().set("ads.policyFolder", "http://paginas.test/politicas/");
    host.settings().set("sdk.first.rewarded.fill", "false");
    host.web().answerPrefix(kPaginas, [](const std::string&) {
      orb::HttpResponse reply;
      reply.status = 200;
      reply.body = "<html>recompensa</html>";
      return reply;
    });
    host.answer(kDatosApp, 200, kRespuestaApp);
    registerBuildScenes(host.scenes());
    host.loadScene("Assets/Escenas/Intro");
    host.step(6);
    host.prefs().setInt("nivel", 1);
    host.loadScene("Game");
    host.step();
  }
  static GameController& level() {
    return *orb::GameObject::find("GameController")->getComponent<GameController>();
  }
  static ClueMapManager& map() {
    return *orb::GameObject::find("ClueMapManager")->getComponent<ClueMapManager>();
  }
  static bool mapShown() { return map().MapRender->activeSelf(); }
  static std::string number() { return map().textoTiempo->text(); }
  static ZeNuestraController& houseAds() { return *ZeNuestraController::esta; }
  static bool pressClose() {
    return houseAds().botonCerrarIncentivado->getComponent<orb::Button>()->click();
  }

  // Moves the mediation's clock and the game's frames on together.
  void wait(double seconds) {
    reloj += seconds;
    host.run(seconds, kExactFrame);
  }

  int analyticsCount(const std::string& name) {
    const std::vector<orb::EventRecord>& events = host.analytics().events();
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [&](const orb::EventRecord& e) { return e.name == name; }));
  }

  orb::test::TestHost host;
  double reloj = 1'700'000'000;
};

TEST_F(ClueMapHouseAdTest, TheHouseAdRewardedPageClosedAfterItsLockShowsTheMapForElevenSeconds) {
  ASSERT_TRUE(PubliController::manejadoresRedes.has_value()) << "the mediation did not set up";
  ASSERT_TRUE(level().panelMapIzq->activeSelf()) << "the joystick is on the right";

  ASSERT_TRUE(level().panelMapIzq->getComponentInChildren<orb::Button>()->click());
  ASSERT_TRUE(houseAds().isIncentivadoOpen()) << "AdMob had nothing and handed on";
  EXPECT_TRUE(orb::Log::contains("aaa Incentivado de Admob NO está listo"));
  EXPECT_THAT(
      host.webView().newestPage()->url(),
      StartsWith(std::string(kPaginas) + "defaultIncentivadoAndroid.html?enviar_eventos=true"));
  EXPECT_THAT(host.webView().newestPage()->url(),
              HasSubstr("&id_ubicacion=Orbwright-Incentivado-720x1080px-1"));
  EXPECT_FALSE(mapShown());

  wait(10);
  EXPECT_TRUE(pressClose());
  EXPECT_TRUE(houseAds().isIncentivadoOpen()) << "the page is locked for 15 seconds";
  EXPECT_FALSE(mapShown());

  wait(6);
  ASSERT_EQ(houseAds().incentivadoBloqueadoHasta, 0) << "the lock is over";
  EXPECT_TRUE(pressClose());
  EXPECT_FALSE(houseAds().isIncentivadoOpen());
  EXPECT_TRUE(orb::Log::contains("aaa PubliController-88: Dar recompensa: Nuestra"));
  ASSERT_TRUE(mapShown());
  EXPECT_EQ(number(), "10");

  std::vector<std::string> numbers{number()};
  double elapsed = 0;
  while (mapShown() && elapsed < 15) {
    host.step(1, kExactFrame);
    elapsed += kExactFrame;
    if (mapShown() && number() != numbers.back()) {
      numbers.push_back(number());
    }
  }
  EXPECT_THAT(numbers, ::testing::ElementsAreArray(
                           {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_DOUBLE_EQ(elapsed, 11);
  EXPECT_FALSE(mapShown());
  EXPECT_EQ(analyticsCount("PRESS_MAP"), 1);
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 1);
}

}  // namespace
