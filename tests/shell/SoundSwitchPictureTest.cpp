/*
 * Shows what sprite the sound switch pictures carry after the stored number under "sonido"
 * changes. Each test builds switches on a headless host, writes the preference, steps frames and
 * compares the name of the sprite shown. The sprites are named after the switch, the state and the
 * language, so a single string tells which of the four was picked.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "shell/AnimateSoundImageUpdate.h"
#include "tests/shell/ShellFixture.h"

namespace shell::test {
namespace {

class SoundSwitchPictureTest : public ShellFixture {
 protected:
  orb::Image& makeSwitch(const std::string& name) {
    auto* soundSwitch = makeOnImage<AnimateSoundImageUpdate>(name, [&](auto& s) {
      s.EnOnSound = sprite(name + " on-en");
      s.EnOffSound = sprite(name + " off-en");
      s.EsOnSound = sprite(name + " on-es");
      s.EsOffSound = sprite(name + " off-es");
    });
    return *soundSwitch->getComponent<orb::Image>();
  }
};

TEST_F(SoundSwitchPictureTest, EverySwitchPictureTurnsOffOnTheFrameAfterTheSwitchIsStored) {
  orb::Image& settingsPicture = makeSwitch("settings");
  orb::Image& pausePicture = makeSwitch("pause");
  host.step();
  EXPECT_EQ(shown(settingsPicture), "settings on-en");

  prefs.setInt("sonido", 0);
  // Storing alone changes nothing: the picture still reads on-en until a frame runs.
  EXPECT_EQ(shown(pausePicture), "pause on-en");
  host.step();
  EXPECT_EQ(shown(settingsPicture), "settings off-en");
  EXPECT_EQ(shown(pausePicture), "pause off-en");

  prefs.setInt("sonido", 1);
  host.step();
  EXPECT_EQ(shown(settingsPicture), "settings on-en");
}

TEST_F(SoundSwitchPictureTest, StartsFromTheStoredSwitchInTheDeviceLanguage) {
  device.setLanguageOverride(orb::SystemLanguage::Spanish);
  // Stored before the switch exists, so the first frame has to read it.
  prefs.setInt("sonido", 0);
  orb::Image& picture = makeSwitch("switch");
  host.step();
  EXPECT_EQ(shown(picture), "switch off-es");
}

TEST_F(SoundSwitchPictureTest, AnyValueOtherThanOneReadsAsOff) {
  orb::Image& picture = makeSwitch("switch");
  prefs.setInt("sonido", 2);
  host.step();
  EXPECT_EQ(shown(picture), "switch off-en");
}

TEST_F(SoundSwitchPictureTest, PictureIsSetOnlyWhenTheStoredValueChanges) {
  orb::Image& picture = makeSwitch("switch");
  host.step();
  // Three frames with an unchanged value must leave this sprite; a component that wrote on every
  // frame would replace it.
  picture.setSprite(sprite("placed by someone else"));
  host.step(3);
  EXPECT_EQ(shown(picture), "placed by someone else");
}

}  // namespace
}  // namespace shell::test
