#pragma once

#include <memory>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

// Plays the background music and the sound effects of the whole game. The first manager created
// becomes `Instance` and survives scene loads; one created while `Instance` is set stays in its
// own scene. The music follows the scene kind ("Game" or any other) and the stored switch
// "sonido" (1 on, the default; anything else off) governs music and effects alike. Set the clips
// and both sources before the object is first active.
class SoundManager : public orb::Behaviour {
 public:
  using Clip = std::shared_ptr<const orb::AudioClip>;

  static orb::Ref<SoundManager> Instance;
  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  Clip acMainMenuMusic;
  Clip acGamePlayMusic;
  Clip acClick;
  Clip acPopup;
  Clip acWin;
  Clip acLoose;
  Clip acPocionGrande;
  Clip acPocionPeque;
  Clip acCartas;
  Clip acSimbolo;
  Clip acMoneda;

  orb::Ref<orb::AudioSource> audioSource;   // effects
  orb::Ref<orb::AudioSource> audioSouceBG;  // music

  int isSonidoOn = 1;   // the last value read of "sonido"
  bool isGame = false;  // the music chosen is the game-scene music

  // The stored sound switch, 1 (on) when it was never written.
  static int StoredSwitch();
  // Plays one effect of `Instance` (`&SoundManager::acClick`) with `PlaySound`. The manager
  // lives in the first scenes, so a scene opened on its own plays nothing.
  static void PlayEffect(Clip SoundManager::*clip);

  // Plays one effect over any still sounding; nothing while the switch is off or for an empty
  // clip. The win and loss jingles pause the music until the effects source falls silent.
  void PlaySound(const Clip& clip);
  // Chooses the music for the active scene and starts it; with the switch off it only mutes the
  // music source.
  void PlayBackgroundMusic();
  // Mute or unmute the music source (`CheckBGMusic`) or the effects source (`CheckSound`) by
  // the switch.
  void CheckBGMusic();
  void CheckSound();

 protected:
  void awake() override;
  void update() override;

 private:
  orb::Task resumeMusicAfterJingle();
};
