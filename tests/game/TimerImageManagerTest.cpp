/*
 * Checks which picture TimerImageManager puts on the Image beside it. The mode chooses one of two
 * tables and the device language chooses the entry, with English as the fallback. The fixture
 * fills both tables on one badge, and its helper sets the language, then the mode, and reads the
 * picture back.
 */
#include "game/TimerImageManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "tests/support/TestHost.h"

namespace {

using orb::SystemLanguage;

// Each call makes a new object, and comparing shared pointers compares addresses, so a test tells
// two pictures apart even when their sizes match.
std::shared_ptr<const orb::Sprite> sprite(const char* name) {
  return std::make_shared<const orb::Sprite>(orb::Sprite{name, {}, 64, 64});
}

class TimerImageManagerTest : public ::testing::Test {
 protected:
  // The body runs after all members are initialized, so the sprites and the installed device
  // declared further down are ready here.
  TimerImageManagerTest() {
    orb::GameObject* badge = orb::GameObject::create("Badge");
    image = badge->addComponent<orb::Image>();
    manager = badge->addComponent<TimerImageManager>();
    // Spanish and English occur twice, so taking the last match instead of the first would show
    // relojOtro or clockOther. The Russian entry exists but has no picture.
    manager->normalClockImgBase = {{SystemLanguage::Spanish, reloj},
                                   {SystemLanguage::English, clock},
                                   {SystemLanguage::Spanish, relojOtro},
                                   {SystemLanguage::Russian, nullptr},
                                   {SystemLanguage::English, clockOther}};
    manager->timeKeeperImgBase = {{SystemLanguage::English, countdown},
                                  {SystemLanguage::Spanish, cuentaAtras}};
  }

  // No frame runs between the call and the read, so the picture has to be in place when
  // setImageType returns.
  std::shared_ptr<const orb::Sprite> shownFor(SystemLanguage language, bool timeKeeper) {
    device.setLanguageOverride(language);
    manager->setImageType(timeKeeper);
    return image->sprite();
  }

  // Order matters: the device is built from the settings and the host's data folder, and is
  // uninstalled as a service before it is destroyed.
  orb::test::TestHost host;
  orb::Settings settings;
  orb::Device device{settings, host.dataFolder()};
  orb::ScopedService<orb::Device> installedDevice{device};
  orb::Image* image = nullptr;
  TimerImageManager* manager = nullptr;

  const std::shared_ptr<const orb::Sprite> reloj = sprite("reloj");
  const std::shared_ptr<const orb::Sprite> relojOtro = sprite("reloj_otro");
  const std::shared_ptr<const orb::Sprite> clock = sprite("clock");
  const std::shared_ptr<const orb::Sprite> clockOther = sprite("clock_other");
  const std::shared_ptr<const orb::Sprite> countdown = sprite("countdown");
  const std::shared_ptr<const orb::Sprite> cuentaAtras = sprite("cuenta_atras");
};

TEST_F(TimerImageManagerTest, ShowsTheFirstPictureOfTheDeviceLanguageFromTheModesTable) {
  EXPECT_EQ(shownFor(SystemLanguage::Spanish, false), reloj);
  EXPECT_EQ(shownFor(SystemLanguage::Spanish, true), cuentaAtras);
  EXPECT_EQ(shownFor(SystemLanguage::English, false), clock);
  EXPECT_EQ(shownFor(SystemLanguage::English, true), countdown);
}

TEST_F(TimerImageManagerTest, FallsBackToTheFirstEnglishPicture) {
  EXPECT_EQ(shownFor(SystemLanguage::French, false), clock) << "no entry for the language";
  EXPECT_EQ(shownFor(SystemLanguage::Russian, false), clock) << "an entry without a picture";
  EXPECT_EQ(shownFor(SystemLanguage::Unknown, true), countdown);
}

TEST_F(TimerImageManagerTest, ShowsNoPictureWhenNeitherLanguageHasOne) {
  manager->normalClockImgBase = {{SystemLanguage::Spanish, reloj}};
  EXPECT_EQ(shownFor(SystemLanguage::Spanish, false), reloj);
  // The badge was showing reloj just before, so null here means the old picture is cleared, not
  // left standing.
  EXPECT_EQ(shownFor(SystemLanguage::Turkish, false), nullptr);
}

TEST_F(TimerImageManagerTest, ABadgeWithoutAnImageIsLogged) {
  auto* lone = orb::GameObject::create("Lone")->addComponent<TimerImageManager>();
  lone->setImageType(false);
  EXPECT_TRUE(orb::Log::contains("has no image"));
}

}  // namespace
