#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/AudioClip.h"
#include "platform/core/Time.h"

namespace orb {

void AudioSource::note(const AudioClip& clip) {
  history_.push_back(mute ? clip.name + " (muted)" : clip.name);
}

void AudioSource::play() {
  if (!clip_) {
    return;
  }
  mainPlaying_ = true;
  paused_ = false;
  mainStartedAt_ = Time::unscaledTime();
  mainPlayedWhenPaused_ = 0;
  note(*clip_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip) {
  if (!clip) {
    return;
  }
  std::erase_if(oneShots_, [this](const Voice& v) { return !voiceSounding(v); });
  note(*clip);
  oneShots_.push_back({std::move(clip), Time::unscaledTime()});
}

void AudioSource::pause() {
  if (!mainPlaying_ || paused_) {
    return;
  }
  paused_ = true;
  mainPlayedWhenPaused_ = Time::unscaledTime() - mainStartedAt_;
}

void AudioSource::unPause() {
  if (!paused_) {
    return;
  }
  paused_ = false;
  mainStartedAt_ = Time::unscaledTime() - mainPlayedWhenPaused_;
}

void AudioSource::stop() {
  mainPlaying_ = false;
  paused_ = false;
  oneShots_.clear();
}

bool AudioSource::voiceSounding(const Voice& v) const {
  return Time::unscaledTime() - v.startedAt < v.clip->durationSeconds;
}

bool AudioSource::isPlaying() const {
  if (mainPlaying_ && !paused_ && clip_ &&
      (loop || Time::unscaledTime() - mainStartedAt_ < clip_->durationSeconds)) {
    return true;
  }
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const Voice& v) { return voiceSounding(v); });
}

}  // namespace orb
