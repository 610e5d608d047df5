/*
 * Keeps a music source and an effects source in step with the stored sound switch and the active
 * scene. `awake` reads the switch and starts the music; `update` then polls both, muting or
 * unmuting when the switch changes and choosing the music again when the scene kind does.
 */
#include "shell/SoundManager.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/core/Waits.h"
#include "platform/prefs/Prefs.h"
#include "shell/SoundKeys.h"

namespace {

bool inGameScene() {
  return orb::SceneManager::active().name == "Game";
}

const orb::SharedStateReset kReset{&SoundManager::resetSharedState};

}  // namespace

orb::Ref<SoundManager> SoundManager::Instance;

void SoundManager::resetSharedState() {
  Instance = nullptr;
}

int SoundManager::StoredSwitch() {
  return orb::Service<orb::Prefs>::get().getInt(SoundKeys::kSonido, 1);
}

void SoundManager::PlayEffect(Clip SoundManager::*clip) {
  if (SoundManager* sound = Instance.get()) {
    sound->PlaySound(sound->*clip);
  }
}

void SoundManager::PlayCountdownTick(float secondsBefore, float secondsAfter) {
  // The whole second the countdown reached (or passed) in this step, if it did reach one.
  const float second = std::ceil(secondsAfter);
  // The rounded-up second must lie below the earlier time: 5.2 to 4.9 gives 5 and ticks, while 4.9
  // to 4.8 gives 5 again and stays silent. A long step from 5.2 to 3.4 ticks once, for 4.
  if (second < secondsBefore && second >= 1 && second <= kCountdownTickSeconds) {
    PlayEffect(&SoundManager::acTick);
  }
}

void SoundManager::awake() {
  isSonidoOn = StoredSwitch();
  if (!Instance) {
    Instance = this;
    orb::dontDestroyOnLoad(&gameObject());
  }
  PlayBackgroundMusic();
}

void SoundManager::update() {
  const int stored = StoredSwitch();
  if (stored != isSonidoOn) {
    isSonidoOn = stored;
    CheckBGMusic();
    CheckSound();
  }
  // `PlayBackgroundMusic` records the scene kind before it looks at the switch, so this runs once
  // per change and does not restart the music every frame.
  if (inGameScene() != isGame) {
    PlayBackgroundMusic();
  }
}

void SoundManager::PlaySound(const Clip& clip) {
  if (isSonidoOn != 1) {
    audioSource->setMute(true);
    return;
  }
  if (!clip) {
    return;
  }
  audioSource->setMute(false);
  audioSource->playOneShot(clip);
  if (holdsMusic(clip)) {
    audioSouceBG->pause();
    startCoroutine(resumeMusicAfterJingle(), "resumeMusicAfterJingle");
  }
}

bool SoundManager::holdsMusic(const Clip& clip) const {
  // Compares pointers, not sounds. `PlaySound` has already returned for an empty clip, which would
  // otherwise match any of these left unset.
  return clip == acWin || clip == acLoose || clip == acJingle;
}

orb::Task SoundManager::resumeMusicAfterJingle() {
  // Any effect still sounding keeps the music held, so a click during the jingle prolongs it.
  co_await orb::WaitUntil{[this] { return !audioSource->isPlaying(); }};
  audioSouceBG->unPause();
}

void SoundManager::PlayBackgroundMusic() {
  isGame = inGameScene();
  if (isSonidoOn != 1) {
    audioSouceBG->setMute(true);
    return;
  }
  audioSouceBG->setMute(false);
  audioSouceBG->setClip(isGame ? acGamePlayMusic : acMainMenuMusic);
  audioSouceBG->play();
}

void SoundManager::CheckBGMusic() {
  audioSouceBG->setMute(isSonidoOn != 1);
}

void SoundManager::CheckSound() {
  audioSource->setMute(isSonidoOn != 1);
}
