/*
 * Keeps one restartable main voice and a list of overlapping one-shot voices, and forwards changes
 * to the installed device by handle. The source holds its own copy of volume, loop and mute, so
 * settings made while nothing plays are used by the next start. Ended voices are not reported
 * back; their handles linger harmlessly because the device ignores them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/AudioClip.h"

namespace orb {
namespace {

float clampGain(float gain) {
  return std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace

AudioSource::~AudioSource() {
  stop();
}

template <class Change>
void AudioSource::forEachVoice(Change change) {
  // `main_` is passed on even when it is `None`, which the device ignores.
  AudioDevice& device = installedAudioDevice();
  change(device, main_);
  for (VoiceId voice : oneShots_) {
    change(device, voice);
  }
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  forEachVoice([mute](AudioDevice& device, VoiceId voice) { device.setMuted(voice, mute); });
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  installedAudioDevice().setLoop(main_, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = clampGain(volume);
  forEachVoice([this](AudioDevice& device, VoiceId voice) { device.setVolume(voice, volume_); });
}

void AudioSource::note(const AudioClip& clip) {
  // The mark records the mute state at the start; muting or unmuting later leaves the entry as it
  // is.
  history_.push_back(mute_ ? clip.name + " (muted)" : clip.name);
}

void AudioSource::play() {
  if (!clip_) {
    return;
  }
  AudioDevice& device = installedAudioDevice();
  // The old voice must be stopped before its handle is overwritten, or it would play on with
  // nothing left to stop it by.
  device.stop(main_);
  main_ = device.start(*clip_, {.volume = volume_, .loop = loop_, .muted = mute_});
  paused_ = false;
  note(*clip_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip) {
  if (!clip) {
    return;
  }
  AudioDevice& device = installedAudioDevice();
  // Ended one-shots are dropped here, which keeps the list from growing with every sound played.
  std::erase_if(oneShots_, [&device](VoiceId voice) { return !device.isPlaying(voice); });
  note(*clip);
  // The source's own loop flag is deliberately not passed on, so a one-shot ends by itself even on
  // a looping source.
  oneShots_.push_back(device.start(*clip, {.volume = volume_, .loop = false, .muted = mute_}));
}

void AudioSource::pause() {
  if (main_ == VoiceId::None || paused_) {
    return;
  }
  paused_ = true;
  installedAudioDevice().pause(main_);
}

void AudioSource::unPause() {
  if (!paused_) {
    return;
  }
  paused_ = false;
  installedAudioDevice().resume(main_);
}

void AudioSource::stop() {
  forEachVoice([](AudioDevice& device, VoiceId voice) { device.stop(voice); });
  main_ = VoiceId::None;
  paused_ = false;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const AudioDevice& device = installedAudioDevice();
  // A paused main voice reads as not playing, yet the source still counts as playing while a
  // one-shot sounds.
  return device.isPlaying(main_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&device](VoiceId voice) { return device.isPlaying(voice); });
}

float AudioListener::volume() {
  return installedAudioDevice().masterVolume();
}

void AudioListener::setVolume(float v) {
  installedAudioDevice().setMasterVolume(clampGain(v));
}

}  // namespace orb
