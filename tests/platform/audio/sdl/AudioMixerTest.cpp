/*
 * Checks the mixer's handling of effects by listening to what it really mixes. Each test opens a
 * mixer on SDL's dummy driver, starts short tones of known pitch, waits for a stretch of mixed
 * audio and measures the pitch's amplitude, alongside what isPlaying reports. The two are checked
 * separately because a muted or background-held voice is silent yet still playing. After a change,
 * tests wait kSettle plus the 0.03 s that heard() measures, so that the window holds audio mixed
 * after the change.
 */
#include "platform/audio/sdl/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/audio/sdl/MixerTest.h"

namespace orb::test {
namespace {

using AudioMixerTest = MixerTest;

TEST_F(AudioMixerTest, AStartedClipIsHeardForItsLengthThenEnds) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.25), {});
  wait(0.1);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_GT(heard(440), kHeard);
  // Shows that the measurement separates pitches: a sounding 440 Hz tone must not register at 1000
  // Hz.
  EXPECT_LT(heard(1000), kAbsent);
  wait(0.25);
  EXPECT_FALSE(mixer->isPlaying(voice));
  EXPECT_LT(heard(440), kAbsent);
}

TEST_F(AudioMixerTest, LoudnessIsTheVoiceVolumeTimesTheMasterVolume) {
  struct Case {
    float volume;
    float master;
    bool muted;
    double gain;
  };
  // The gain is volume times master, each first limited to 0..1, or 0 when muted. Half and half
  // give 0.25, an amplitude of 0.125 for a 0.5 tone; a volume of 2 counts as 1 and a master of -1
  // as 0.
  const Case cases[] = {
      {1, 1, false, 1},          {0.5f, 1, false, 0.5}, {1, 0.5f, false, 0.5},
      {0.5f, 0.5f, false, 0.25}, {0, 1, false, 0},      {1, 0, false, 0},
      {1, 1, true, 0},           {2, 1, false, 1},      {1, -1, false, 0},
  };
  open();
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 1);
  // Looped so that one voice outlasts all the cases. 0.1 s holds exactly 44 cycles of 440 Hz, so
  // the joins between passes do not disturb the measured amplitude.
  const VoiceId voice = mixer->start(tone(440, 0.1), {.loop = true});
  for (const Case& c : cases) {
    mixer->setVolume(voice, c.volume);
    mixer->setMasterVolume(c.master);
    mixer->setMuted(voice, c.muted);
    wait(kSettle + 0.03);
    EXPECT_NEAR(heard(440), kToneAmplitude * c.gain, 0.02)
        << "volume " << c.volume << ", master " << c.master << (c.muted ? ", muted" : "");
    EXPECT_FLOAT_EQ(mixer->masterVolume(), std::clamp(c.master, 0.0f, 1.0f));
    EXPECT_TRUE(mixer->isPlaying(voice));
  }
}

TEST_F(AudioMixerTest, AMutedVoicePlaysOnSilentlyAndKeepsItsTiming) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.3), {.muted = true});
  wait(0.1);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_LT(heard(440), kAbsent);
  mixer->setMuted(voice, false);
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);
  // The 0.1 s muted, the 0.03 s and this wait already make 0.38 s, past the 0.3 s clip, so the
  // muted part must have counted as played.
  wait(0.25);
  EXPECT_FALSE(mixer->isPlaying(voice));
}

TEST_F(AudioMixerTest, StoppingSilencesOnlyThatVoiceAndForGood) {
  open();
  const VoiceId stopped = mixer->start(tone(440, 0.1), {.loop = true});
  const VoiceId other = mixer->start(tone(1000, 0.1), {.loop = true});
  wait(0.05);
  mixer->stop(stopped);
  wait(kSettle + 0.03);
  EXPECT_FALSE(mixer->isPlaying(stopped));
  EXPECT_LT(heard(440), kAbsent);
  EXPECT_TRUE(mixer->isPlaying(other));
  EXPECT_GT(heard(1000), kHeard);
  // Neither call may revive a stopped voice, and the next start must hand out a new id, or an old
  // handle would control somebody else's sound.
  mixer->resume(stopped);
  mixer->setLoop(stopped, true);
  EXPECT_FALSE(mixer->isPlaying(stopped));
  const VoiceId next = mixer->start(tone(440, 0.1), {});
  EXPECT_NE(next, stopped);
  EXPECT_NE(next, other);
}

TEST_F(AudioMixerTest, APausedVoiceIsSilentAndGoesOnFromWhereItWas) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.4), {});
  wait(0.1);
  mixer->pause(voice);
  mixer->pause(voice);
  EXPECT_FALSE(mixer->isPlaying(voice));
  wait(0.45);  // longer than the clip: only unpaused time counts
  EXPECT_LT(heard(440), kAbsent);
  mixer->resume(voice);
  EXPECT_TRUE(mixer->isPlaying(voice));
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);
  // About 0.3 s of the clip were left at the resume, and part of that went by in the wait before,
  // so this wait takes it past the end.
  wait(0.3);
  EXPECT_FALSE(mixer->isPlaying(voice));
}

// A pass of the test tone is 4,410 frames, whole cycles of a cosine that is never 0.
TEST_F(AudioMixerTest, ALoopingVoicePlaysWholePassesUntilLoopingStops) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.1), {.loop = true});
  // Stops inside the fourth pass, which ends at 0.4 s; the voice should finish that pass and then
  // fall silent.
  wait(0.35);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_GT(heard(440), kHeard);
  mixer->setLoop(voice, false);
  wait(0.15);  // the rest of the pass, and a chunk
  EXPECT_FALSE(mixer->isPlaying(voice));
  EXPECT_LT(heard(440), kAbsent);

  const std::vector<float> all = output.all();
  const auto sounding = [](float sample) { return sample != 0; };
  const auto first = std::find_if(all.begin(), all.end(), sounding);
  // Searching backwards and taking base() gives the position just after the last non-zero sample,
  // so first and last enclose the sound without the silence around it.
  const auto last = std::find_if(all.rbegin(), all.rend(), sounding).base();
  ASSERT_LT(first, last);
  const auto heardFrames = static_cast<std::size_t>(last - first);
  // A remainder would mean a pass was cut short or stretched. Four full passes give 17,640 frames,
  // which 4,410 divides exactly.
  EXPECT_EQ(heardFrames % CapturedOutput::frames(0.1), 0u) << heardFrames << " frames";
  EXPECT_GE(heardFrames / CapturedOutput::frames(0.1), 4u);
  // No zero between the ends means there is no gap where one pass joins the next.
  EXPECT_TRUE(std::all_of(first, last, sounding));
}

TEST_F(AudioMixerTest, AVoiceThatStartsLoopingWhilePlayingPlaysPastItsLength) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.15), {});
  mixer->setLoop(voice, true);
  // More than two lengths of the 0.15 s clip, so the voice can be heard here only if it loops.
  wait(0.4);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_GT(heard(440), kHeard);
}

TEST_F(AudioMixerTest, OverlappingVoicesAreAllHeardBeyondTheFirstChannels) {
  open();
  const VoiceId high = mixer->start(tone(1000, 0.3), {});
  // Whole cycles in a chunk, so voices started in different chunks still add up in phase.
  constexpr double kLow = 10.0 * MixerOutput::kSampleRate / MixerOutput::kChunkFrames;
  const AudioClip low = tone(kLow, 0.3);
  constexpr int kCount = 40;
  std::vector<VoiceId> voices;
  for (int i = 0; i < kCount; ++i) {
    // A volume of 0.02 is 2.56 steps of 128, which rounds to 3. Forty such voices add up to about
    // 0.47, and with the 0.5 of the high tone the mix stays just under full scale, so clipping
    // does not distort the sums.
    voices.push_back(mixer->start(low, {.volume = 0.02f}));
  }
  wait(0.1);
  EXPECT_TRUE(mixer->isPlaying(high));
  EXPECT_GT(heard(1000), kHeard);
  // Each voice at 3/128 once rounded to the mixer's volume steps.
  EXPECT_NEAR(heard(kLow), kCount * kToneAmplitude * 3 / 128, 0.03);
  EXPECT_TRUE(
      std::all_of(voices.begin(), voices.end(), [&](VoiceId v) { return mixer->isPlaying(v); }));
  // Sorting brings equal ids together, so that adjacent_find would catch any id given out twice.
  std::sort(voices.begin(), voices.end());
  EXPECT_EQ(std::adjacent_find(voices.begin(), voices.end()), voices.end());
}

TEST_F(AudioMixerTest, AClipThatCannotBeDecodedGivesNoVoiceAndIsLoggedOnce) {
  open();
  // The bytes are no WAV, so writeClip falls back to a clip with this path and a length of 0,
  // which lets the mixer itself meet the bad file.
  const AudioClip garbage = writeClip("noise.wav", "not a sound at all");
  const AudioClip missing{"missing", folder() / "missing.wav", 1};
  EXPECT_EQ(mixer->start(garbage, {}), VoiceId::None);
  EXPECT_EQ(mixer->start(garbage, {}), VoiceId::None);
  EXPECT_EQ(mixer->start(missing, {}), VoiceId::None);
  // Three starts but two lines: one for each bad clip, with the repeated start of the first adding
  // none.
  EXPECT_EQ(Log::count("sound: cannot decode"), 2u);
  EXPECT_EQ(Log::count("noise.wav"), 1u);
}

TEST_F(AudioMixerTest, AClipWithoutFramesEndsAsItStarts) {
  open();
  const AudioClip empty = writeClip("empty.wav", pcmWav(MixerOutput::kSampleRate, 1, 16, 0));
  const VoiceId first = mixer->start(empty, {});
  // Unlike on the silent device, looping does not keep an empty clip playing. Both starts still
  // give real ids, which sets an empty clip apart from one that cannot be decoded.
  const VoiceId looping = mixer->start(empty, {.loop = true});
  EXPECT_NE(first, VoiceId::None);
  EXPECT_NE(first, looping);
  EXPECT_FALSE(mixer->isPlaying(first));
  EXPECT_FALSE(mixer->isPlaying(looping));
}

TEST_F(AudioMixerTest, NoVoiceIsNeverPlayingAndChangesNothing) {
  open();
  const VoiceId voice = mixer->start(tone(440, 0.1), {.loop = true});
  // 999 stands for an id that was never handed out. The looping voice started above must come
  // through all these calls unchanged.
  for (VoiceId none : {VoiceId::None, static_cast<VoiceId>(999)}) {
    mixer->pause(none);
    mixer->setVolume(none, 0);
    mixer->setMuted(none, true);
    mixer->setLoop(none, false);
    mixer->stop(none);
    EXPECT_FALSE(mixer->isPlaying(none));
  }
  wait(kSettle + 0.03);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_GT(heard(440), kHeard);
}

TEST_F(AudioMixerTest, TheBackgroundHoldsEveryVoiceAndLeavesTheGamesPausesAlone) {
  open();
  const VoiceId low = mixer->start(tone(440, 0.1), {.loop = true});
  const VoiceId high = mixer->start(tone(1000, 0.1), {.loop = true});
  // Two separate holds are in play: this pause belongs to the game, the next to the background.
  // Lifting the background hold must bring back the low voice and leave this one paused.
  mixer->pause(high);
  mixer->pauseAll(true);
  wait(kSettle + 0.03);
  EXPECT_LT(heard(440), kAbsent);
  EXPECT_TRUE(mixer->isPlaying(low));  // as the game left it
  EXPECT_FALSE(mixer->isPlaying(high));

  mixer->pauseAll(false);
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);
  EXPECT_LT(heard(1000), kAbsent);

  mixer->pauseAll(true);
  mixer->resume(high);  // the game resumes it in the background: it waits for the foreground
  wait(kSettle + 0.03);
  EXPECT_LT(heard(1000), kAbsent);
  mixer->pauseAll(false);
  wait(kSettle + 0.03);
  EXPECT_GT(heard(440), kHeard);
  EXPECT_GT(heard(1000), kHeard);
}

TEST_F(AudioMixerTest, AVoiceStartedInTheBackgroundWaitsAtItsBeginning) {
  open();
  mixer->pauseAll(true);
  const VoiceId voice = mixer->start(tone(440, 0.2), {});
  wait(0.3);  // longer than the clip
  EXPECT_LT(heard(440), kAbsent);
  EXPECT_TRUE(mixer->isPlaying(voice));
  mixer->pauseAll(false);
  // The clip lasts 0.2 s, so being heard now means that none of it was used up during the 0.3 s in
  // the background. The next wait reaches 0.3 s of foreground time, past its end.
  wait(0.1);
  EXPECT_GT(heard(440), kHeard);
  wait(0.2);
  EXPECT_FALSE(mixer->isPlaying(voice));
}

}  // namespace
}  // namespace orb::test
