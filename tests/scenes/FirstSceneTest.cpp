/*
 * Loads the intro scene into a test host and checks that the objects it brings outlive later scene
 * changes, then drives the rating dialog from the title screen. The fixture leaves the intro
 * loaded, so the controllers' static pointers can be used by each test. The dialog tests ask for
 * the dialog, step the host, click a star and send the rating, in that order, before they read the
 * results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/PubliController.h"
#include "platform/core/GameObject.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"
#include "ui/RateUs.h"
#include "ui/RateUsController.h"

namespace {

class FirstSceneTest : public ::testing::Test {
 protected:
  FirstSceneTest() {
    // The link must be in the settings before anything asks for it; the rating test expects this
    // same address back.
    host.settings().set("store.android", "market://details?id=test");
    registerBuildScenes(host.scenes());
    host.loadScene("Assets/Escenas/Intro");
  }
  static int countNamed(const std::string& name) {
    int count = 0;
    // Looks at root objects only, so a copy nested under a parent would not be counted.
    for (orb::GameObject* object : orb::World::current().roots()) {
      count += object->name() == name ? 1 : 0;
    }
    return count;
  }

  orb::test::TestHost host;
};

TEST_F(FirstSceneTest, TheLongLivedObjectsSurviveTheTitleScreenAndAreNotAddedTwice) {
  ASSERT_NE(RateUsController::rateUsController.get(), nullptr);
  ASSERT_NE(PubliController::publiController.get(), nullptr);

  host.loadScene("Splash");
  // The second visit to the intro is the one that could add duplicates.
  host.loadScene("Assets/Escenas/Intro");

  EXPECT_EQ(countNamed("RateUsController"), 1);
  EXPECT_EQ(countNamed("PubliController"), 1);
  EXPECT_EQ(countNamed("SoundManager"), 1);
  EXPECT_NE(RateUsController::rateUsController.get(), nullptr);
}

TEST_F(FirstSceneTest, TheRatingDialogOpensWithItsStarsAndTheStoreLink) {
  host.loadScene("Splash");

  RateUsController::rateUsController->MostrarRateUs();
  host.step();

  orb::GameObject* dialog = orb::GameObject::find("RateUs");
  ASSERT_NE(dialog, nullptr);
  auto* rate = dialog->getComponent<RateUs>();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->stars.size(), 5u);
  // The index counts from zero, so stars[3] is the fourth star and stores a rating of 4.
  rate->stars[3]->click();
  EXPECT_EQ(host.prefs().getInt("RateToSend"), 4);
  rate->SendRate();
  EXPECT_THAT(host.device().openedUrls(), ::testing::ElementsAre("market://details?id=test"));
}

TEST_F(FirstSceneTest, TheThanksForARatingShowOnScreen) {
  host.loadScene("Splash");
  RateUsController::rateUsController->MostrarRateUs();
  host.step();
  auto* rate = orb::GameObject::find("RateUs")->getComponent<RateUs>();
  rate->stars[4]->click();
  rate->SendRate();
  host.run(1);

  EXPECT_TRUE(rate->thanks->txt->visible());
  EXPECT_FALSE(rate->mainMessageCanvas->activeSelf()) << "the thanks show in place of the body";
}

}  // namespace
