/*
 * Checks the queue that hands over SDK notifications on later frames. A test posts small functions
 * that append to `heard`, steps the host, and compares what arrived and in which order. Waits are
 * counted in frames or in wall-clock seconds, and notifications due on the same frame run in the
 * order they were posted. Destroying the queue cancels whatever it still holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/SdkCallbackQueue.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SdkCallbackQueueTest : public ::testing::Test {
 protected:
  std::function<void()> note(std::string what) {
    // The text is captured by value because the function runs frames later, when the parameter is
    // gone.
    return [this, what] { heard.push_back(what); };
  }

  TestHost host;
  SdkCallbackQueue queue{"TestSdk"};
  std::vector<std::string> heard;
};

TEST_F(SdkCallbackQueueTest, ANotificationArrivesTheGivenNumberOfFramesLaterNeverInsidePost) {
  queue.post(1, note("next"));
  queue.post(3, note("third"));
  // Zero is treated as 1, so even this never runs inside `post`. It overtakes `third`, which was
  // posted earlier but is due two frames later.
  queue.post(0, note("zero counts as one"));
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("next", "zero counts as one"));
  host.step();
  EXPECT_EQ(heard.size(), 2U);
  host.step();
  EXPECT_THAT(heard, ElementsAre("next", "zero counts as one", "third"));
  EXPECT_EQ(queue.pending(), 0U);
}

TEST_F(SdkCallbackQueueTest, ANotificationPostedDuringDeliveryWaitsForALaterFrame) {
  queue.post(1, [this] {
    heard.push_back("outer begins");
    // Posted in the middle of a delivery, this waits for the next frame, so `second` comes first.
    // Without that rule a notification that reposts itself could keep one frame busy forever.
    queue.post(1, note("inner"));
    heard.push_back("outer ends");
  });
  queue.post(1, note("second"));
  host.step();
  EXPECT_THAT(heard, ElementsAre("outer begins", "outer ends", "second"));
  host.step();
  EXPECT_THAT(heard, ElementsAre("outer begins", "outer ends", "second", "inner"));
}

TEST_F(SdkCallbackQueueTest, AWallClockWaitRunsWhileTheGameIsPaused) {
  Time::setTimeScale(0);
  queue.postAfterSeconds(0.5, note("closed"));
  // At 0.48 seconds the wait of 0.5 is still running, and one more frame completes it, although
  // game time stands still.
  host.run(0.48);
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(SdkCallbackQueueTest, AThrowingNotificationIsLoggedAndTheOthersStillArrive) {
  // The exception must stop at this notification: it is logged with the queue's name, and the next
  // one due on the same frame still runs.
  queue.post(1, [] { throw std::runtime_error("listener broke"); });
  queue.post(1, note("after"));
  host.step();
  EXPECT_THAT(heard, ElementsAre("after"));
  EXPECT_TRUE(Log::contains("Exception in a notification of TestSdk: listener broke"));
}

TEST_F(SdkCallbackQueueTest, NotificationsKeepComingAcrossSceneLoadsAndAfterAnIdleSpell) {
  host.scenes().registerScene("A", "Assets/Escenas/A", [] {});
  host.scenes().registerScene("B", "Assets/Escenas/B", [] {});
  host.loadScene("A");
  // The two-frame wait spans the change of scene, so delivery must not depend on anything that is
  // unloaded with scene A. The five frames further down leave the queue empty for a while before
  // it is used again.
  queue.post(2, note("across the load"));
  host.loadScene("B");
  host.step();
  host.step(5);
  queue.post(1, note("after idling"));
  host.step();
  EXPECT_THAT(heard, ElementsAre("across the load", "after idling"));
}

TEST_F(SdkCallbackQueueTest, WhatIsPendingWhenTheQueueGoesIsDropped) {
  auto shortLived = std::make_unique<SdkCallbackQueue>("ShortLived");
  shortLived->post(1, note("never"));
  shortLived.reset();
  host.step(2);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SdkCallbackQueueTest, AQueueEndedByItsOwnNotificationDeliversNothingMore) {
  auto owned = std::make_unique<SdkCallbackQueue>("Owned");
  // Destroys the queue while it is delivering. The second notification is due on the same frame,
  // so the delivery has to notice that its queue is gone and stop.
  owned->post(1, [&] { owned.reset(); });
  owned->post(1, note("never"));
  host.step();
  EXPECT_EQ(owned, nullptr);
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace orb::test
