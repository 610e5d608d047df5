#include <gtest/gtest.h>

#include "platform/audio/sdl/AudioMixer.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/sdl/MixerTest.h"

namespace orb::test {
namespace {

using MixerOutputTest = MixerTest;

TEST_F(MixerOutputTest, TheDriverNamedInTheEnvironmentOpensWithoutAWord) {
  open();
  EXPECT_EQ(mixer->driver(), "dummy");
  EXPECT_EQ(Log::count("sound is off"), 0u);
}

TEST_F(MixerOutputTest, WhenNoOutputOpensTheDummyDriverMixesInsteadAndOneLineSaysWhy) {
  struct Case {
    const char* driver;
    bool blockDiskFile;
    const char* reason;
  };
  // A driver that does not exist fails SDL's audio start; the disk driver starts, but its
  // device cannot open when its file cannot be made, as a sound card that is missing.
  const Case cases[] = {{"no-such-driver", false, "no-such-driver"},
                        {"disk", true, "Couldn't open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    Log::clear();
    environment.set("SDL_AUDIODRIVER", c.driver);
    if (c.blockDiskFile) {
      environment.set("SDL_DISKAUDIOFILE", (folder() / "no-folder" / "out.raw").string());
    }
    open();
    EXPECT_EQ(mixer->driver(), "dummy");
    EXPECT_EQ(Log::count("sound is off"), 1u);
    EXPECT_EQ(Log::count(c.reason), 1u);
    const VoiceId voice = mixer->start(tone(440, 0.2), {});
    wait(0.1);
    EXPECT_TRUE(mixer->isPlaying(voice));
    EXPECT_GT(heard(440), kHeard);
    mixer.reset();
  }
}

TEST_F(MixerOutputTest, TheMixerOpensAgainOnceClosed) {
  open();
  mixer.reset();
  open();
  const VoiceId voice = mixer->start(tone(1000, 0.2), {});
  wait(0.1);
  EXPECT_GT(heard(1000), kHeard);
  EXPECT_TRUE(mixer->isPlaying(voice));
}

}  // namespace
}  // namespace orb::test
