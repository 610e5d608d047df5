/*
 * Exercises the side button and the radius button of the controller settings against stored
 * preferences. A test sets the device language, calls openPage to build both buttons and run a
 * frame, then presses a button or edits the preferences directly. The keys JoystickAnchor and
 * JoystickExtendedRadius are the state shared by the test and the components. Results are read
 * from each component's state, the sprite on its image and, after a press, a reopened store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ControllerExtendedManager.h"
#include "game/ControllerPositionManager.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/support/TestHost.h"

namespace {

using orb::SystemLanguage;
using Picture = std::shared_ptr<const orb::Sprite>;

// Comparing two Pictures compares pointers, so an expectation holds only for the very same sprite
// object, not for another one with an equal name.
Picture picture(const char* name) {
  return std::make_shared<const orb::Sprite>(orb::Sprite{name, {}, 32, 32});
}

// The controller page of the settings panel: the side button and the radius button, each with
// its own image, started in a frame.
class JoystickPreferencesTest : public ::testing::Test {
 protected:
  // The sprites are assigned before the step, so the first frame already has all four of each
  // button to choose from. A second call overwrites the four component pointers, so a caller that
  // loops has to destroy the earlier buttons first.
  void openPage() {
    orb::GameObject* sideButton = orb::GameObject::create("SideButton");
    sideImage = sideButton->addComponent<orb::Image>();
    side = sideButton->addComponent<ControllerPositionManager>();
    side->EnLeft = enLeft;
    side->EsLeft = esLeft;
    side->EnRight = enRight;
    side->EsRight = esRight;

    orb::GameObject* radiusButton = orb::GameObject::create("RadiusButton");
    radiusImage = radiusButton->addComponent<orb::Image>();
    radius = radiusButton->addComponent<ControllerExtendedManager>();
    radius->EnOn = enOn;
    radius->EsOn = esOn;
    radius->EnOff = enOff;
    radius->EsOff = esOff;
    host.step();
  }

  orb::test::TestHost host;
  // These pointers own nothing and dangle once their game object is destroyed.
  orb::Image* sideImage = nullptr;
  orb::Image* radiusImage = nullptr;
  ControllerPositionManager* side = nullptr;
  ControllerExtendedManager* radius = nullptr;

  // Each language and state has a sprite of its own, so mixing up either one fails a comparison.
  const Picture enLeft = picture("en_left");
  const Picture esLeft = picture("es_left");
  const Picture enRight = picture("en_right");
  const Picture esRight = picture("es_right");
  const Picture enOn = picture("en_on");
  const Picture esOn = picture("es_on");
  const Picture enOff = picture("en_off");
  const Picture esOff = picture("es_off");
};

// Neither key has been written, so this pins the defaults: "Right" for the side and 0 for the
// radius.
TEST_F(JoystickPreferencesTest, WithNothingStoredTheButtonsShowRightAndNormal) {
  host.setLanguage(SystemLanguage::English);
  openPage();
  EXPECT_EQ(side->state, "Right");
  EXPECT_EQ(sideImage->sprite(), enRight);
  EXPECT_EQ(radius->state, 0);
  EXPECT_EQ(radiusImage->sprite(), enOff);
}

TEST_F(JoystickPreferencesTest, TheButtonsShowTheStoredChoiceInTheDeviceLanguage) {
  struct Case {
    SystemLanguage language;
    std::string anchor;
    int extended;
    Picture sidePicture;
    Picture radiusPicture;
  };
  // French stands for a language without pictures of its own and gets the English ones.
  const Case cases[] = {
      {SystemLanguage::Spanish, "Left", 1, esLeft, esOn},
      {SystemLanguage::Spanish, "Right", 0, esRight, esOff},
      {SystemLanguage::English, "Left", 0, enLeft, enOff},
      {SystemLanguage::French, "Right", 1, enRight, enOn},
      // Only exactly "Right" is the right side; only exactly 1 is extended.
      {SystemLanguage::English, "right", 2, enLeft, enOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor + " " + std::to_string(c.extended));
    host.setLanguage(c.language);
    // Both keys are written in every row, so nothing stored by the row before carries over.
    host.prefs().setString("JoystickAnchor", c.anchor);
    host.prefs().setInt("JoystickExtendedRadius", c.extended);
    openPage();
    EXPECT_EQ(sideImage->sprite(), c.sidePicture);
    EXPECT_EQ(radiusImage->sprite(), c.radiusPicture);
    orb::destroy(&side->gameObject());
    orb::destroy(&radius->gameObject());
  }
}

TEST_F(JoystickPreferencesTest, PressingTheSideButtonFlipsTheSideAndFlushesIt) {
  host.setLanguage(SystemLanguage::English);
  openPage();
  side->ButtonChangeStatePressed();
  EXPECT_EQ(side->state, "Left");
  EXPECT_EQ(sideImage->sprite(), enLeft);
  // A reopened store holds what a restarted app would read, so a press that changed the value only
  // in memory fails here.
  EXPECT_EQ(host.reopenPrefs()->getString("JoystickAnchor"), "Left");

  host.step();
  side->ButtonChangeStatePressed();
  EXPECT_EQ(side->state, "Right");
  EXPECT_EQ(sideImage->sprite(), enRight);
  EXPECT_EQ(host.reopenPrefs()->getString("JoystickAnchor"), "Right");
}

TEST_F(JoystickPreferencesTest, PressingTheRadiusButtonFlipsTheRadiusAndFlushesIt) {
  host.setLanguage(SystemLanguage::Spanish);
  openPage();
  radius->ButtonChangeStatePressed();
  EXPECT_EQ(radius->state, 1);
  EXPECT_EQ(radiusImage->sprite(), esOn);
  // The fallback of -1 is neither state, so a key that was never flushed cannot pass for the 0
  // expected after the second press.
  EXPECT_EQ(host.reopenPrefs()->getInt("JoystickExtendedRadius", -1), 1);

  host.step();
  radius->ButtonChangeStatePressed();
  EXPECT_EQ(radius->state, 0);
  EXPECT_EQ(radiusImage->sprite(), esOff);
  EXPECT_EQ(host.reopenPrefs()->getInt("JoystickExtendedRadius", -1), 0);
}

// The values change without a press and without a new page, and one frame is enough for the state
// and the picture to follow.
TEST_F(JoystickPreferencesTest, TheButtonsFollowAStoredValueChangedElsewhere) {
  host.setLanguage(SystemLanguage::English);
  openPage();
  host.prefs().setString("JoystickAnchor", "Left");
  host.prefs().setInt("JoystickExtendedRadius", 1);
  host.step();
  EXPECT_EQ(side->state, "Left");
  EXPECT_EQ(sideImage->sprite(), enLeft);
  EXPECT_EQ(radius->state, 1);
  EXPECT_EQ(radiusImage->sprite(), enOn);

  // Deleting the keys must bring the defaults back rather than leave the last value seen in place.
  host.prefs().deleteKey("JoystickAnchor");
  host.prefs().deleteKey("JoystickExtendedRadius");
  host.step();
  EXPECT_EQ(side->state, "Right");
  EXPECT_EQ(radius->state, 0);
}

}  // namespace
