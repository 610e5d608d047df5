#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/support/TestHost.h"

namespace shell::test {

// A headless host with the preference store and the device installed as services. The device
// speaks English unless a test says otherwise.
class ShellFixture : public ::testing::Test {
 protected:
  ShellFixture() { device.setLanguageOverride(orb::SystemLanguage::English); }

  // Makes an object with an Image and a `T`, lets `configure` set the `T` up as a scene would,
  // then activates the object.
  template <class T, class Configure>
  T* makeOnImage(const std::string& name, Configure configure) {
    orb::GameObject* object = orb::GameObject::create(name, orb::Activation::Inactive);
    object->addComponent<orb::Image>();
    T* component = object->addComponent<T>();
    configure(*component);
    object->setActive(true);
    return component;
  }

  orb::test::TestHost host;
  orb::Settings settings;
  orb::Prefs prefs{host.dataFolder() / "prefs.sqlite"};
  orb::Device device{settings, host.dataFolder()};
  orb::ScopedService<orb::Prefs> installedPrefs{prefs};
  orb::ScopedService<orb::Device> installedDevice{device};
};

inline std::shared_ptr<const orb::Sprite> sprite(const std::string& name) {
  return std::make_shared<const orb::Sprite>(orb::Sprite{name, name + ".png", 64, 64});
}

inline std::shared_ptr<const orb::AudioClip> clip(const std::string& name, double seconds) {
  return std::make_shared<const orb::AudioClip>(orb::AudioClip{name, name + ".wav", seconds});
}

// The name of the picture an image shows; empty for none.
inline std::string shown(const orb::Image& image) {
  return image.sprite() ? image.sprite()->name : std::string();
}

}  // namespace shell::test
