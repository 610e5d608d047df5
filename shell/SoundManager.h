#pragma once

#include <array>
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
// and both sources before the object is first active (`kSoundClips` names their files).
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
  Clip acCardArmed;  // the sound of a card of the tally turning armed
  Clip acTick;       // a second of the level's countdown passes near its end
  Clip acMapTick;    // a second of the clue map's countdown passes
  Clip acJingle;     // the game's motif, as the intro shows its name

  orb::Ref<orb::AudioSource> audioSource;   // effects
  orb::Ref<orb::AudioSource> audioSouceBG;  // music

  int isSonidoOn = 1;   // the last value read of "sonido"
  bool isGame = false;  // the music chosen is the game-scene music

  // The stored sound switch, 1 (on) when it was never written.
  static int StoredSwitch();
  // Plays one effect of `Instance` (`&SoundManager::acClick`) with `PlaySound`. The manager
  // lives in the first scenes, so a scene opened on its own plays nothing.
  static void PlayEffect(Clip SoundManager::*clip);
  // Plays `acTick` with `PlayEffect` when a countdown that went from `secondsBefore` to
  // `secondsAfter` left [s] passed a whole second of its last `kCountdownTickSeconds`: at
  // most one tick a call, none for the second 0, where the level ends.
  static void PlayCountdownTick(float secondsBefore, float secondsAfter);
  static constexpr float kCountdownTickSeconds = 10;

  // Plays one effect over any still sounding; nothing while the switch is off or for an empty
  // clip. The win, loss and intro jingles pause the music until the effects source falls
  // silent.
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
  bool holdsMusic(const Clip& clip) const;
  orb::Task resumeMusicAfterJingle();
};

// Every clip of the manager with its file under "Sounds/" (the extension left to the loader).
struct SoundClipFile {
  SoundManager::Clip SoundManager::*clip;
  const char* name;
};

inline constexpr std::array<SoundClipFile, 15> kSoundClips{{
    {&SoundManager::acMainMenuMusic, "acMainMenuMusic"},
    {&SoundManager::acGamePlayMusic, "acGamePlayMusic"},
    {&SoundManager::acClick, "acClick"},
    {&SoundManager::acPopup, "acPopup"},
    {&SoundManager::acWin, "acWin"},
    {&SoundManager::acLoose, "acLoose"},
    {&SoundManager::acPocionGrande, "acPocionGrande"},
    {&SoundManager::acPocionPeque, "acPocionPeque"},
    {&SoundManager::acCartas, "acCartas"},
    {&SoundManager::acSimbolo, "acSimbolo"},
    {&SoundManager::acMoneda, "acMoneda"},
    {&SoundManager::acCardArmed, "acCardArmed"},
    {&SoundManager::acTick, "acTick"},
    {&SoundManager::acMapTick, "acMapTick"},
    {&SoundManager::acJingle, "acJingle"},
}};
