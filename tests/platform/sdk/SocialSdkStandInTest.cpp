#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdk/SocialSdkStandIn.h"
#include "tests/platform/sdk/EventLines.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SocialSdkStandInTest : public ::testing::Test {
 protected:
  void initialize() {
    // The completion callback carries no result, so it records what `isInitialized()` says at that
    // very moment; the flag must already be set when the callback runs.
    sdk.initialize([this] { initCompletions.push_back(sdk.isInitialized()); },
                   [this](bool isGameShown) { hides.push_back(isGameShown); });
  }

  TestHost host;
  SocialSdkStandIn sdk{host.dataFolder()};
  std::vector<bool> initCompletions;  // isInitialized() as each completion saw it
  std::vector<bool> hides;
};

TEST_F(SocialSdkStandInTest, InitialisationCompletesOnALaterFrame) {
  initialize();
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_THAT(initCompletions, IsEmpty());
  host.step();
  EXPECT_THAT(initCompletions, ElementsAre(true));
  EXPECT_TRUE(sdk.isInitialized());
}

TEST_F(SocialSdkStandInTest, FailingInitialisationStillCompletesButLeavesTheSdkUninitialised) {
  // Failure is not announced by silence: the completion still comes, after the 2 configured
  // frames, and records false. A caller has to ask `isInitialized()` instead of taking the
  // callback as success.
  sdk.setInitializationSucceeds(false);
  sdk.setCallbackDelayFrames(2);
  initialize();
  host.step();
  EXPECT_THAT(initCompletions, IsEmpty());
  host.step();
  EXPECT_THAT(initCompletions, ElementsAre(false));
  EXPECT_FALSE(sdk.isInitialized());
}

TEST_F(SocialSdkStandInTest, HideCallbackGetsWhetherTheGameIsShownOnALaterFrame) {
  initialize();
  host.step();
  // The value is whether the game is shown, so false means that it has just been covered. The
  // callback is the one given to `initialize`, and it waits for the next frame too.
  sdk.fireHide(false);
  EXPECT_THAT(hides, IsEmpty());
  host.step();
  sdk.fireHide(true);
  host.step();
  EXPECT_THAT(hides, ElementsAre(false, true));
}

TEST_F(SocialSdkStandInTest, HideWithoutAnInitialisationReachesNobody) {
  // No callback has been registered, so the signal has nowhere to go and must pass without harm.
  sdk.fireHide(false);
  host.step(2);
  EXPECT_THAT(hides, IsEmpty());
}

TEST_F(SocialSdkStandInTest, CallbacksStillPendingWhenTheStandInGoesAreDropped) {
  auto shortLived = std::make_unique<SocialSdkStandIn>(host.dataFolder());
  shortLived->initialize([this] { initCompletions.push_back(true); },
                         [this](bool isGameShown) { hides.push_back(isGameShown); });
  shortLived->fireHide(true);
  shortLived.reset();
  host.step(2);
  EXPECT_THAT(initCompletions, IsEmpty());
  EXPECT_THAT(hides, IsEmpty());
}

TEST_F(SocialSdkStandInTest, ActivationsAndAppEventsAreRecordedAndWrittenEvenUninitialised) {
  // `initialize` is deliberately not called in this test. An activation is recorded like an
  // ordinary event, under the name `activate_app`.
  sdk.activateApp();
  sdk.logAppEvent("LEVEL_COMPLETED_12", 12.0, {{"stars", std::int64_t{3}}, {"time", 41.25}});
  // An event without a value to sum still needs the `valueToSum` key in its line, as null, because
  // `readEventLines` treats a missing key as a malformed line.
  sdk.logAppEvent("PRESS_MOREAPPS", std::nullopt, {});
  EXPECT_THAT(sdk.events(), ElementsAre(EventRecord{"activate_app", {}, std::nullopt},
                                        EventRecord{"LEVEL_COMPLETED_12",
                                                    {{"stars", std::int64_t{3}}, {"time", 41.25}},
                                                    12.0},
                                        EventRecord{"PRESS_MOREAPPS", {}, std::nullopt}));
  EXPECT_EQ(readEventLines(host.dataFolder() / "social.jsonl"), sdk.events());
}

}  // namespace
}  // namespace orb::test
