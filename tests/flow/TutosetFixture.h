#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/SystemLanguage.h"
#include "shell/SoundManager.h"
#include "tests/support/TestHost.h"

namespace tutoset::test {

// A headless host with a surviving sound manager whose effects are named after their fields
// ("acClick", "acPopup"), as the first scene leaves it. The device speaks English unless a test
// says otherwise, and the master volume starts at 1.
class TutosetFixture : public ::testing::Test {
 protected:
  TutosetFixture() {
    host.setLanguage(orb::SystemLanguage::English);
    orb::AudioListener::setVolume(1);
    makeSoundManager();
  }
  ~TutosetFixture() override { orb::AudioListener::setVolume(1); }

  // Effects played since the last call, by clip name; muted plays end in " (muted)".
  std::vector<std::string> newSounds() {
    const std::vector<std::string>& all = effects->history();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(soundsSeen_),
                                   all.end());
    soundsSeen_ = all.size();
    return fresh;
  }

  // No exception escaped a hook, a handler or a timed step.
  static bool nothingThrew() { return !orb::Log::contains("xception"); }

  orb::test::TestHost host;
  orb::AudioSource* effects = nullptr;
  orb::AudioSource* music = nullptr;

 private:
  static std::shared_ptr<const orb::AudioClip> clip(const std::string& name, double seconds) {
    return std::make_shared<const orb::AudioClip>(orb::AudioClip{name, name + ".wav", seconds});
  }

  void makeSoundManager() {
    orb::GameObject* object = orb::GameObject::create("SoundManager", orb::Activation::Inactive);
    effects = object->addComponent<orb::AudioSource>();
    music = object->addComponent<orb::AudioSource>();
    auto* sound = object->addComponent<SoundManager>();
    sound->acMainMenuMusic = clip("acMainMenuMusic", 30);
    sound->acGamePlayMusic = clip("acGamePlayMusic", 30);
    sound->acClick = clip("acClick", 0.1);
    sound->acPopup = clip("acPopup", 0.3);
    sound->audioSource = effects;
    sound->audioSouceBG = music;
    object->setActive(true);
  }

  std::size_t soundsSeen_ = 0;
};

}  // namespace tutoset::test
