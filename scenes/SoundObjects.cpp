#include "scenes/SoundObjects.h"

#include <string>
#include <utility>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "shell/SoundManager.h"

void buildSoundObjects() {
  // It survives scene loads, so a second visit of the first scene must not add another.
  if (SoundManager::Instance) {
    return;
  }
  orb::GameObject* object = orb::GameObject::create("SoundManager", orb::Activation::Inactive);
  auto* effects = object->addComponent<orb::AudioSource>();
  auto* music = object->addComponent<orb::AudioSource>();
  music->setLoop(true);
  auto* sound = object->addComponent<SoundManager>();
  sound->audioSource = effects;
  sound->audioSouceBG = music;
  auto& resources = orb::Service<orb::Resources>::get();
  for (auto [clip, name] : {std::pair{&SoundManager::acMainMenuMusic, "acMainMenuMusic"},
                            {&SoundManager::acGamePlayMusic, "acGamePlayMusic"},
                            {&SoundManager::acClick, "acClick"},
                            {&SoundManager::acPopup, "acPopup"},
                            {&SoundManager::acWin, "acWin"},
                            {&SoundManager::acLoose, "acLoose"},
                            {&SoundManager::acPocionGrande, "acPocionGrande"},
                            {&SoundManager::acPocionPeque, "acPocionPeque"},
                            {&SoundManager::acCartas, "acCartas"},
                            {&SoundManager::acSimbolo, "acSimbolo"},
                            {&SoundManager::acMoneda, "acMoneda"}}) {
    sound->*clip = resources.loadAudioClip(std::string("Sounds/") + name);
  }
  object->setActive(true);
}
