/*
 * Checks a device that makes no sound but still tracks when each voice would end. The fixture
 * moves TestHost forward in frames of 0.05 s and then asks the device through isPlaying, so the
 * results depend on stepped time, not on real waiting. The waits land about one frame either side
 * of an expected end, which keeps rounding in the summed frame times from deciding a result.
 */
#include "platform/audio/AudioSilent.h"

#include <gtest/gtest.h>

#include "platform/assets/AudioClip.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

AudioClip clipOf(double seconds) {
  AudioClip clip;
  clip.name = "tone";
  clip.durationSeconds = seconds;
  return clip;
}

class AudioSilentTest : public ::testing::Test {
 protected:
  // Runs frames of 0.05 s for `seconds`.
  void wait(double seconds) { host.run(seconds, 0.05); }

  TestHost host;
  AudioSilent device;
};

TEST_F(AudioSilentTest, AVoicePlaysForItsClipsLengthCountingOnlyUnpausedTime) {
  const VoiceId voice = device.start(clipOf(1.0), {});
  wait(0.4);
  device.pause(voice);
  device.pause(voice);  // a second pause must not restart the held clock
  EXPECT_FALSE(device.isPlaying(voice));
  wait(5);
  device.resume(voice);
  // With the 0.4 s before the pause, 0.95 s have counted after this wait and 1.05 s after the
  // next, either side of the 1.0 s clip. The 5 s spent paused must not count.
  wait(0.55);
  EXPECT_TRUE(device.isPlaying(voice));
  wait(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
  device.resume(voice);  // an ended voice cannot be brought back
  EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(AudioSilentTest, ALoopingVoiceEndsOnlyAtTheEndOfThePassInWhichLoopingIsTurnedOff) {
  const VoiceId voice = device.start(clipOf(0.3), {.loop = true});
  wait(2.0);  // in the seventh pass, 0.2 s into it
  EXPECT_TRUE(device.isPlaying(voice));
  // Passes end at multiples of 0.3 s, so the current one ends at 2.1 s: the voice still plays at
  // 2.05 s and is over at 2.15 s.
  device.setLoop(voice, false);
  wait(0.05);
  EXPECT_TRUE(device.isPlaying(voice));
  wait(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
  device.setLoop(voice, true);  // too late: it has ended
  EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(AudioSilentTest, StoppingEndsOnlyThatVoiceAndHandlesAreNeverReused) {
  const VoiceId first = device.start(clipOf(1.0), {});
  const VoiceId second = device.start(clipOf(1.0), {});
  device.stop(first);
  const VoiceId third = device.start(clipOf(1.0), {});
  EXPECT_NE(third, first);
  EXPECT_FALSE(device.isPlaying(first));
  EXPECT_TRUE(device.isPlaying(second));
  EXPECT_TRUE(device.isPlaying(third));
}

TEST_F(AudioSilentTest, VolumeAndMuteDoNotChangeTiming) {
  const VoiceId voice = device.start(clipOf(0.2), {.volume = 0, .muted = true});
  device.setVolume(voice, 0.5f);
  device.setMuted(voice, false);
  wait(0.15);
  EXPECT_TRUE(device.isPlaying(voice));
  wait(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(AudioSilentTest, NoVoiceAndEmptyClipsNeverPlay) {
  device.pause(VoiceId::None);
  device.stop(VoiceId::None);
  EXPECT_FALSE(device.isPlaying(VoiceId::None));
  EXPECT_FALSE(device.isPlaying(device.start(clipOf(0), {})));
  // A looping voice has no end to reach, so even a zero-length clip counts as playing, while the
  // same clip unlooped is over at once.
  EXPECT_TRUE(device.isPlaying(device.start(clipOf(0), {.loop = true})));
}

TEST_F(AudioSilentTest, TheMasterVolumeStartsFullAndKeepsWhatIsSet) {
  EXPECT_FLOAT_EQ(device.masterVolume(), 1);
  device.setMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(device.masterVolume(), 0.25f);
}

}  // namespace
}  // namespace orb::test
