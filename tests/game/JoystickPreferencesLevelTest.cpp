/*
 * Presses the controller page's two buttons, then starts a level in the same host and checks the
 * side and radius of its joystick, so the choice has to travel from the page to the level through
 * what the buttons stored.
 */
#include <gtest/gtest.h>

#include "game/ControllerExtendedManager.h"
#include "game/ControllerPositionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Image.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"

namespace {

// The controller page's buttons pressed, then a level started: the level's joystick sits where
// the buttons said.
TEST(JoystickPreferencesLevelTest, TheNextLevelPlacesTheJoystickAsTheButtonsSet) {
  orb::test::TestHost host;
  // The scenes must be registered before loadScene("Game") can find one by that name.
  registerBuildScenes(host.scenes());
  orb::GameObject* page = orb::GameObject::create("ControllerPage");
  auto* side = orb::GameObject::create("Side", orb::Activation::Active, &page->transform())
                   ->addComponent<ControllerPositionManager>();
  auto* radius = orb::GameObject::create("Radius", orb::Activation::Active, &page->transform())
                     ->addComponent<ControllerExtendedManager>();
  // Each button object gets its Image before the first step, so the image is there when the
  // components begin to run.
  side->gameObject().addComponent<orb::Image>();
  radius->gameObject().addComponent<orb::Image>();
  host.step();
  // One press each on fresh preferences is expected to give the left side and the extended radius.
  side->ButtonChangeStatePressed();
  radius->ButtonChangeStatePressed();

  host.prefs().setInt("nivel", 1);
  host.loadScene("Game");
  host.step();
  // Checked before the joystick, so a level that failed to start is not mistaken for a misplaced
  // stick.
  ASSERT_NE(orb::GameObject::find("Labyrinth1"), nullptr) << "the level did not start";
  orb::Joystick* stick = orb::Joystick::find("Movement");
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->anchor(), orb::JoystickAnchor::Left);
  EXPECT_TRUE(stick->extendedRadius());
}

}  // namespace
