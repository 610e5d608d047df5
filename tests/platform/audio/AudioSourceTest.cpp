/*
 * Checks AudioSource's timing and play history as a game would see them, using the device that
 * TestHost provides. Each test starts clips, advances the host by a number of frames of fixed
 * length, and asks whether the source still plays. The last test covers the master volume and
 * needs no host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

std::shared_ptr<const AudioClip> clip(std::string name, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->durationSeconds = seconds;
  return c;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  TestHost host;
  AudioSource* source = GameObject::create("Sound")->addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayingEndsExactlyWhenTheClipWould) {
  source->setClip(clip("jingle", 0.5));
  source->play();
  // 24 frames make 0.48 s of the 0.5 s clip; the next frame reaches 0.50 s, and the clip must be
  // over on that very frame.
  host.step(24, 0.02);
  EXPECT_TRUE(source->isPlaying());
  host.step(1, 0.02);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTheLongestDecides) {
  source->playOneShot(clip("click", 0.1));
  host.step(1, 0.05);
  source->playOneShot(clip("win", 0.3));
  // At 0.15 s the click has ended, but the second sound, started at 0.05 s, lasts until 0.35 s.
  // Five more frames reach 0.40 s, past both.
  host.step(2, 0.05);
  EXPECT_TRUE(source->isPlaying());
  host.step(5, 0.05);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_THAT(source->history(), ElementsAre("click", "win"));
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnpauseContinuesIt) {
  source->setClip(clip("music", 1.0));
  source->play();
  host.step(10, 0.05);  // half played
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  host.step(40, 0.05);
  source->unPause();
  // Half a second was left, so 9 frames reach 0.95 s of the clip and 2 more reach 1.05 s. The 2 s
  // on hold add nothing.
  host.step(9, 0.05);
  EXPECT_TRUE(source->isPlaying());
  host.step(2, 0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingNeverEndsAndMutedPlaysKeepTiming) {
  source->setClip(clip("music", 0.2));
  source->setLoop(true);
  source->setMute(true);
  source->play();
  host.step(50, 0.02);
  EXPECT_TRUE(source->isPlaying());
  // One second covers five passes of the clip, yet the history has a single entry: it records
  // plays, not passes.
  EXPECT_THAT(source->history(), ElementsAre("music (muted)"));
}

TEST_F(AudioSourceTest, SoundRunsOnTheWallClockWhateverTheTimeScale) {
  Time::setTimeScale(0);
  source->playOneShot(clip("popup", 0.1));
  // 0.12 s of unscaled time outlasts the 0.1 s clip, although scaled time stands still.
  host.step(6, 0.02);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EmptyClipsPlayNothing) {
  source->play();
  source->playOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->history().empty());
}

TEST(AudioListenerTest, MasterVolumeIsClamped) {
  AudioListener::setVolume(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(-1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  // Back to full, so that the 0 set above is not left behind for tests that run later in the same
  // process.
  AudioListener::setVolume(1);
}

}  // namespace
}  // namespace orb::test
