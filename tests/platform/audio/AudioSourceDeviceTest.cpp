/*
 * Checks which calls an AudioSource makes on the audio device, and with what values. A recording
 * device is installed as the AudioDevice service before the source is created; the source's calls
 * then change the stored voices, which the tests read back by number. Voices are numbered in the
 * order they start, so each test relies on knowing how many starts came before.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// A device that keeps what it was last told about each voice, as a backend would apply it.
class RecordingDevice final : public AudioDevice {
 public:
  struct Voice {
    std::string clip;
    VoiceSettings settings;
    bool paused = false;
    bool stopped = false;
  };

  VoiceId start(const AudioClip& clip, const VoiceSettings& settings) override {
    // Entries are never erased, even when stopped, so the size only grows and ids run 1, 2, 3
    // without reuse. Counting from 1 is what lets the tests name voices by plain numbers.
    const auto id = static_cast<VoiceId>(voices.size() + 1);
    voices[id] = {clip.name, settings};
    return id;
  }
  void pause(VoiceId id) override {
    change(id, [](Voice& v) { v.paused = true; });
  }
  void resume(VoiceId id) override {
    change(id, [](Voice& v) { v.paused = false; });
  }
  void stop(VoiceId id) override {
    change(id, [](Voice& v) { v.stopped = true; });
  }
  void setVolume(VoiceId id, float volume) override {
    change(id, [volume](Voice& v) { v.settings.volume = volume; });
  }
  void setMuted(VoiceId id, bool muted) override {
    change(id, [muted](Voice& v) { v.settings.muted = muted; });
  }
  void setLoop(VoiceId id, bool loop) override {
    change(id, [loop](Voice& v) { v.settings.loop = loop; });
  }
  bool isPlaying(VoiceId id) const override {
    const auto it = voices.find(id);
    // There is no clock here: a voice plays until it is paused or stopped, whatever its clip's
    // length, so these tests need no waiting for a clip to end.
    return it != voices.end() && !it->second.paused && !it->second.stopped;
  }
  void setMasterVolume(float volume) override { master = volume; }
  float masterVolume() const override { return master; }

  std::map<VoiceId, Voice> voices;
  float master = 1;

 private:
  template <class Change>
  void change(VoiceId id, Change apply) {
    // An id that was never handed out is ignored, where indexing the map would add a voice and
    // shift the ids that follow.
    if (const auto it = voices.find(id); it != voices.end()) {
      apply(it->second);
    }
  }
};

std::shared_ptr<const AudioClip> clip(std::string name) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->durationSeconds = 1;
  return c;
}

class AudioSourceDeviceTest : public ::testing::Test {
 protected:
  // The source's own clip is voice 1 and the one-shot voice 2.
  void playBoth() {
    source->setClip(clip("music"));
    source->play();
    source->playOneShot(clip("click"));
  }
  // Uses at(), so asking for a voice that was never started throws and fails the test instead of
  // creating an empty one.
  RecordingDevice::Voice& voice(int id) { return device.voices.at(static_cast<VoiceId>(id)); }

  TestHost host;
  RecordingDevice device;
  // Over the test host's silent device, which is back before the host goes.
  ScopedService<AudioDevice> installed{device};
  // Members are built in order, so the host and the installed device are both in place before the
  // object and its source exist.
  GameObject* object = GameObject::create("Sound");
  AudioSource* source = object->addComponent<AudioSource>();
};

TEST_F(AudioSourceDeviceTest, VoicesStartWithTheSourcesSettingsAndOneShotsNeverLoop) {
  source->setVolume(0.5f);
  source->setLoop(true);
  source->setMute(true);
  // The settings were made before anything played, so the values below can have reached the device
  // only through start().
  playBoth();
  EXPECT_EQ(voice(1).clip, "music");
  EXPECT_FLOAT_EQ(voice(1).settings.volume, 0.5f);
  EXPECT_TRUE(voice(1).settings.loop);
  EXPECT_TRUE(voice(1).settings.muted);
  EXPECT_EQ(voice(2).clip, "click");
  EXPECT_FLOAT_EQ(voice(2).settings.volume, 0.5f);
  EXPECT_FALSE(voice(2).settings.loop);
  EXPECT_TRUE(voice(2).settings.muted);
}

TEST_F(AudioSourceDeviceTest, MuteAndVolumeReachEveryVoiceAndLoopOnlyTheSourcesClip) {
  playBoth();
  source->setMute(true);
  // Out of range on purpose: both voices must receive 1, and the -1 further down must arrive as 0.
  source->setVolume(2);
  source->setLoop(true);
  for (int id : {1, 2}) {
    EXPECT_TRUE(voice(id).settings.muted) << "voice " << id;
    EXPECT_FLOAT_EQ(voice(id).settings.volume, 1) << "voice " << id;
  }
  EXPECT_TRUE(voice(1).settings.loop);
  EXPECT_FALSE(voice(2).settings.loop);
  source->setVolume(-1);
  EXPECT_FLOAT_EQ(source->volume(), 0);
  EXPECT_FLOAT_EQ(voice(2).settings.volume, 0);
}

TEST_F(AudioSourceDeviceTest, PauseHoldsOnlyTheSourcesClipAndPlayReplacesIt) {
  playBoth();
  source->pause();
  EXPECT_TRUE(voice(1).paused);
  EXPECT_FALSE(voice(2).paused);
  EXPECT_TRUE(source->isPlaying()) << "the one-shot sounds on";
  source->unPause();
  EXPECT_FALSE(voice(1).paused);
  // Playing again stops the old voice and starts a new one, which becomes voice 3 because the
  // one-shot already took 2.
  source->play();
  EXPECT_TRUE(voice(1).stopped);
  EXPECT_TRUE(device.isPlaying(static_cast<VoiceId>(3)));
}

TEST_F(AudioSourceDeviceTest, StoppingOrDestroyingTheSourceStopsEveryVoice) {
  playBoth();
  source->stop();
  EXPECT_TRUE(voice(1).stopped);
  EXPECT_TRUE(voice(2).stopped);
  EXPECT_FALSE(source->isPlaying());

  // The first two voices stay in the record, so this second round gets ids 3 and 4.
  playBoth();
  destroy(object);
  host.step();
  EXPECT_TRUE(voice(3).stopped);
  EXPECT_TRUE(voice(4).stopped);
}

TEST_F(AudioSourceDeviceTest, TheMasterVolumeIsTheInstalledDevicesClamped) {
  AudioListener::setVolume(0.5f);
  EXPECT_FLOAT_EQ(device.master, 0.5f);
  AudioListener::setVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  // Changed behind the listener's back: reading 0.25 afterwards shows that volume() asks the
  // device and does not return a remembered value.
  device.master = 0.25f;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
}

}  // namespace
}  // namespace orb::test
