/*
 * Assembles the one object that plays the game's sounds: two audio sources and a SoundManager that
 * holds them and the clips listed in kSoundClips.
 */
#include "scenes/SoundObjects.h"

#include <string>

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
  // Kept inactive until its sources and clips are set, so that it is never active half filled.
  orb::GameObject* object = orb::GameObject::create("SoundManager", orb::Activation::Inactive);
  auto* effects = object->addComponent<orb::AudioSource>();
  // A source of its own, so that looping the music does not loop the effects.
  auto* music = object->addComponent<orb::AudioSource>();
  music->setLoop(true);
  auto* sound = object->addComponent<SoundManager>();
  sound->audioSource = effects;
  sound->audioSouceBG = music;
  auto& resources = orb::Service<orb::Resources>::get();
  for (const SoundClipFile& file : kSoundClips) {
    // Each entry pairs a SoundManager member with a file name, so a new clip needs no change to
    // this loop.
    sound->*file.clip = resources.loadAudioClip(std::string("Sounds/") + file.name);
  }
  object->setActive(true);
}
