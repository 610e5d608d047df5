/*
 * Checks how the mixer plays clips as music: a single stream that a newer one replaces, sounding
 * beside effects. Ogg clips and long looping clips take this path. The tests start clips on a
 * mixer whose output is captured, wait for an amount of mixed audio, and then measure how strong
 * 440 Hz and 1000 Hz are in the newest 0.03 s. Two pitches are used so that each voice can be told
 * apart in the mix. Tests that need Ogg files make them with sox and are skipped when it is not
 * installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/sdl/AudioMixer.h"
#include "tests/platform/audio/sdl/MixerTest.h"
#include "tests/support/ChildProcess.h"

namespace orb::test {
namespace {

std::optional<std::filesystem::path> programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // An unset PATH is read as an empty list, so the loop never runs and nothing is found. Otherwise
  // the first folder with an executable of that name wins, as in a shell.
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

class AudioMixerMusicTest : public MixerTest {
 protected:
  // An Ogg Vorbis sine of `hz` made by sox, read as a clip; nothing when sox is missing.
  std::optional<AudioClip> oggTone(double hz, double seconds) {
    const std::optional<std::filesystem::path> sox = programOnPath("sox");
    if (!sox) {
      return std::nullopt;
    }
    // The name holds just the whole hertz, so a second tone of the same pitch in one test would
    // overwrite the first, even with another length.
    const std::string name = "ogg-" + std::to_string(static_cast<int>(hz)) + ".ogg";
    // With -n sox reads no input and synth makes the sound; the volume of 0.5 matches the
    // amplitude of the WAV test tones.
    ChildProcess child(sox->string(), folder(),
                       {"-n", "-r", "44100", "-c", "1", (folder() / name).string(), "synth",
                        std::to_string(seconds), "sine", std::to_string(hz), "vol", "0.5"});
    EXPECT_EQ(child.wait(), 0) << child.errors();
    return readAudioClip(folder() / name);
  }
};

constexpr const char* kNoSox = "sox, which makes the Ogg files, is not installed";

TEST_F(AudioMixerMusicTest, AnOggClipHasItsLengthAndStreamsAsOneMusicBesideEffects) {
  const std::optional<AudioClip> low = oggTone(440, 0.3);
  const std::optional<AudioClip> high = oggTone(1000, 0.3);
  if (!low || !high) {
    GTEST_SKIP() << kNoSox;
  }
  EXPECT_NEAR(low->durationSeconds, 0.3, 0.001);
  open();
  const VoiceId first = mixer->start(*low, {});
  const VoiceId effect = mixer->start(tone(1000, 0.1), {});
  // Both clips are still sounding at 0.07 s, the effect being 0.1 s long. The 1000 Hz measured
  // here can come only from the effect, as the high music has not started.
  wait(0.07);
  EXPECT_TRUE(mixer->isPlaying(first));
  EXPECT_GT(heard(440), kHeard);
  EXPECT_GT(heard(1000), kHeard);
  wait(0.1);
  EXPECT_FALSE(mixer->isPlaying(effect));

  const VoiceId second = mixer->start(*high, {});  // music replaces music
  // kSettle lets the change reach the output, and the extra 0.03 s fills the whole window that
  // heard() measures, so no older audio is left in it. The first music had about 0.13 s to go, so
  // silence at 440 Hz comes from its being replaced.
  wait(kSettle + 0.03);
  EXPECT_FALSE(mixer->isPlaying(first));
  EXPECT_TRUE(mixer->isPlaying(second));
  EXPECT_LT(heard(440), kAbsent);
  EXPECT_GT(heard(1000), kHeard);
  wait(0.3);
  EXPECT_FALSE(mixer->isPlaying(second));
  EXPECT_LT(heard(1000), kAbsent);
}

TEST_F(AudioMixerMusicTest, MusicPausesAndLoopsUntilTheEndOfThePassInWhichLoopingStops) {
  const std::optional<AudioClip> clip = oggTone(440, 0.2);
  if (!clip) {
    GTEST_SKIP() << kNoSox;
  }
  open();
  const VoiceId music = mixer->start(*clip, {.loop = true});
  wait(0.3);
  EXPECT_TRUE(mixer->isPlaying(music));
  EXPECT_GT(heard(440), kHeard);
  mixer->pause(music);
  // Asked without a wait: the state changes with the call, while the sound needs kSettle to
  // follow.
  EXPECT_FALSE(mixer->isPlaying(music));
  wait(kSettle + 0.03);
  EXPECT_LT(heard(440), kAbsent);
  mixer->resume(music);
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);
  mixer->setLoop(music, false);
  EXPECT_TRUE(mixer->isPlaying(music));
  // Longer than a whole 0.2 s pass, so the music must be over wherever in the pass looping was
  // turned off.
  wait(0.3);
  EXPECT_FALSE(mixer->isPlaying(music));
  EXPECT_LT(heard(440), kAbsent);
}

TEST_F(AudioMixerMusicTest, MusicThatStartsLoopingWhilePlayingPlaysPastItsLength) {
  const std::optional<AudioClip> clip = oggTone(440, 0.2);
  if (!clip) {
    GTEST_SKIP() << kNoSox;
  }
  open();
  const VoiceId music = mixer->start(*clip, {.muted = true});
  wait(0.05);
  mixer->setLoop(music, true);
  mixer->setMuted(music, false);
  // Brings the total to 0.45 s, more than two lengths of the clip, so sound here means that the
  // late change to looping took effect.
  wait(0.4);
  EXPECT_TRUE(mixer->isPlaying(music));
  EXPECT_GT(heard(440), kHeard);
}

TEST_F(AudioMixerMusicTest, AnOggFileThatIsNotVorbisHasNoLength) {
  const std::filesystem::path file = folder() / "fake.ogg";
  // Starts with the four letters that open an Ogg page, so recognising those alone must not be
  // enough to give a clip. No mixer is opened, as reading a length does not need one.
  std::ofstream(file, std::ios::binary) << "OggS but nothing else";
  EXPECT_FALSE(readAudioClip(file).has_value());
  EXPECT_FALSE(readAudioClip(folder() / "missing.ogg").has_value());
}

// Longer than `AudioMixer::kLongestLoopedEffect`.
constexpr double kLongLoop = 10.5;

TEST_F(AudioMixerMusicTest, ALongLoopingClipStreamsAsMusicAndTheSameClipUnloopedIsAnEffect) {
  const AudioClip low = tone(440, kLongLoop);
  const AudioClip high = tone(1000, kLongLoop);
  open();
  const VoiceId first = mixer->start(low, {.loop = true});
  wait(0.07);
  EXPECT_GT(heard(440), kHeard);
  // Replacing the first voice is the sign that both were played as music; as effects they would
  // sound together.
  const VoiceId second = mixer->start(high, {.loop = true});
  wait(kSettle + 0.03);
  EXPECT_FALSE(mixer->isPlaying(first));
  EXPECT_LT(heard(440), kAbsent);
  EXPECT_GT(heard(1000), kHeard);

  // The same clip that was music above. Without looping it must leave the current music alone, so
  // both pitches are heard.
  const VoiceId effect = mixer->start(low, {});
  wait(kSettle + 0.03);
  EXPECT_TRUE(mixer->isPlaying(second));
  EXPECT_TRUE(mixer->isPlaying(effect));
  EXPECT_GT(heard(440), kHeard);
  EXPECT_GT(heard(1000), kHeard);
}

TEST_F(AudioMixerMusicTest, TheBackgroundHoldsTheMusicAndMusicStartedThenWaits) {
  const AudioClip low = tone(440, kLongLoop);
  const AudioClip high = tone(1000, kLongLoop);
  open();
  const VoiceId first = mixer->start(low, {.loop = true});
  mixer->pauseAll(true);
  wait(kSettle + 0.03);
  EXPECT_LT(heard(440), kAbsent);
  // Still reported as playing: the background hold silences the music without counting as a pause
  // by the game.
  EXPECT_TRUE(mixer->isPlaying(first));
  mixer->pauseAll(false);
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);

  mixer->pauseAll(true);
  // Started while everything is held, so it must stay silent now and be heard once the hold is
  // lifted.
  const VoiceId second = mixer->start(high, {.loop = true});
  wait(kSettle + 0.03);
  EXPECT_LT(heard(1000), kAbsent);
  mixer->pauseAll(false);
  wait(kSettle + 0.03);
  EXPECT_TRUE(mixer->isPlaying(second));
  EXPECT_GT(heard(1000), kHeard);
}

}  // namespace
}  // namespace orb::test
