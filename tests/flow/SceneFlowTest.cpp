/*
 * Follows the player from the intro to the title screen and on to the menu, and checks what the
 * title screen's buttons set off. Tests that need ads call `startMediation()` before loading the
 * scene and read the requests from the fake network it returns. Effects and analytics events are
 * read back from the host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "flow/SplashManager.h"
#include "platform/core/Log.h"
#include "tests/flow/FlowFixture.h"

namespace shell::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

using SceneFlowTest = FlowTest;

TEST_F(SceneFlowTest, TheIntroHandsOverToTheTitleScreenThreeSecondsAfterItStarts) {
  host.loadScene("Assets/Escenas/Intro");
  // 2.9 seconds and then 0.2 more bracket the three-second mark: still the intro at 2.9, the title
  // screen by 3.1.
  host.run(2.9);
  EXPECT_EQ(activeScene(), "Intro");
  host.run(0.2);
  EXPECT_EQ(activeScene(), "Splash");
}

TEST_F(SceneFlowTest, StartClicksAsksForTheMenuAndThenPreloadsARewardedAd) {
  orb::test::FakeRed& red = startMediation();
  host.loadScene("Splash");

  ASSERT_TRUE(button("StartButton").click());
  // The ad load is asked for in the press itself, while the scene change waits for the frame's
  // end.
  EXPECT_THAT(effectsPlayed(), ElementsAre("acClick"));
  EXPECT_TRUE(host.scenes().loadPending());
  EXPECT_EQ(red.precargas, 1);
  host.step();
  EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(SceneFlowTest, TheSettingsButtonOpensAndClosesThePanelWithAClickEachTime) {
  host.loadScene("Splash");
  orb::GameObject* panel = orb::GameObject::find("PanelSettings");
  // `find` does not return the hidden panel, so a null result here means hidden, not absent from
  // the scene.
  EXPECT_EQ(panel, nullptr) << "the panel starts hidden";

  button("SettingsButton").click();
  ASSERT_TRUE(orb::GameObject::find("PanelSettings"));
  button("SettingsButton").click();
  EXPECT_EQ(orb::GameObject::find("PanelSettings"), nullptr);
  EXPECT_THAT(effectsPlayed(), ElementsAre("acClick", "acClick"));
}

TEST_F(SceneFlowTest, MoreAppsAsksForTheMoreAppsInterstitialAndReportsThePressFromSplash) {
  orb::test::FakeRed& red = startMediation();
  host.loadScene("Splash");
  ASSERT_THAT(red.inters, IsEmpty()) << "the title screen shows no interstitial on load";

  button("MoreAppsButton").click();

  EXPECT_THAT(red.inters, ElementsAre(1));
  EXPECT_THAT(host.analytics().events(),
              Contains(Field(&orb::EventRecord::name, "PRESS_MOREAPPS_Splash")));
  EXPECT_THAT(effectsPlayed(), ElementsAre("acClick"));
}

TEST_F(SceneFlowTest, TitleScreenButtonsWithoutTheMediationOrThePanelOnlyLog) {
  host.loadScene("Splash");
  auto* splash = object("SplashManager").getComponent<SplashManager>();
  splash->PanelSettings = nullptr;

  // Called directly, with the panel removed and no mediation started. The first two calls have to
  // return normally for `StartGame` to be reached and still open the menu.
  splash->SettingsPressed();
  splash->MoreAppsPressed();
  splash->StartGame();
  host.step();

  EXPECT_TRUE(orb::Log::contains("SplashManager: the title screen has no settings panel"));
  EXPECT_EQ(activeScene(), "Menu");
}

}  // namespace
}  // namespace shell::test
