/*
 * Simulates playback by clock arithmetic alone. Each voice keeps the time it would have started
 * had it never been paused, and its played seconds are the current unscaled time minus that.
 * Nothing runs in the background: whether a voice has ended is worked out on each query, and ended
 * entries stay in the list until the next `start`.
 */
#include "platform/audio/AudioSilent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/AudioClip.h"
#include "platform/core/Time.h"

namespace orb {

VoiceId AudioSilent::start(const AudioClip& clip, const VoiceSettings& settings) {
  // Ended voices are dropped here rather than when asked about, so queries stay const.
  std::erase_if(voices_, [this](const Voice& v) { return ended(v); });
  const auto id = static_cast<VoiceId>(++lastId_);
  // The clip length goes in twice: once as the length of a pass, once as the end time, which is
  // one pass at first.
  voices_.push_back({id, clip.durationSeconds, clip.durationSeconds, Time::unscaledTime(), 0, false,
                     settings.loop});
  return id;
}

void AudioSilent::pause(VoiceId id) {
  Voice* voice = find(id);
  if (voice == nullptr || voice->paused) {
    return;
  }
  // Must be taken before `paused` is set, because `played` returns this stored value once the
  // voice is paused.
  voice->playedWhenPaused = played(*voice);
  voice->paused = true;
}

void AudioSilent::resume(VoiceId id) {
  Voice* voice = find(id);
  if (voice == nullptr || !voice->paused) {
    return;
  }
  // Moves the start forward by the time spent paused: 3 s played and a clock of 20 give a start of
  // 17, so play goes on from 3 s.
  voice->startedAt = Time::unscaledTime() - voice->playedWhenPaused;
  voice->paused = false;
}

void AudioSilent::stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSilent::setLoop(VoiceId id, bool loop) {
  Voice* voice = find(id);
  if (voice == nullptr || voice->loop == loop) {
    return;
  }
  voice->loop = loop;
  // With 2 s passes and 5 s played, floor(2.5) + 1 = 3 passes, so the voice ends at 6 s. A clip of
  // length 0 is left out to avoid dividing by it; its end time stays 0 and it ends at once.
  if (!loop && voice->clipSeconds > 0) {
    // It finishes the pass it is in.
    voice->endsAfter = (std::floor(played(*voice) / voice->clipSeconds) + 1) * voice->clipSeconds;
  }
}

bool AudioSilent::isPlaying(VoiceId id) const {
  const Voice* voice = find(id);
  return voice != nullptr && !voice->paused;
}

double AudioSilent::played(const Voice& voice) const {
  return voice.paused ? voice.playedWhenPaused : Time::unscaledTime() - voice.startedAt;
}

bool AudioSilent::ended(const Voice& voice) const {
  return !voice.loop && played(voice) >= voice.endsAfter;
}

AudioSilent::Voice* AudioSilent::find(VoiceId id) {
  return const_cast<Voice*>(std::as_const(*this).find(id));
}

const AudioSilent::Voice* AudioSilent::find(VoiceId id) const {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() || ended(*it) ? nullptr : &*it;
}

}  // namespace orb
