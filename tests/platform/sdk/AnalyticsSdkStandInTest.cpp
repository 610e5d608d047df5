#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "tests/platform/sdk/EventLines.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

class AnalyticsSdkStandInTest : public ::testing::Test {
 protected:
  void check() {
    // `reported` stays empty until the callback runs, which tells "no answer yet" apart from every
    // real status.
    sdk.checkAndFixDependencies([this](DependencyStatus status) { reported = status; });
  }

  // Must be declared before `sdk`, whose initialiser asks it for the data folder.
  TestHost host;
  AnalyticsSdkStandIn sdk{host.dataFolder()};
  std::optional<DependencyStatus> reported;
};

TEST_F(AnalyticsSdkStandInTest, DependencyCheckAnswersOnTheNextFrameNotInsideTheCall) {
  check();
  EXPECT_FALSE(reported);
  host.step();
  EXPECT_EQ(reported, DependencyStatus::Available);
}

TEST_F(AnalyticsSdkStandInTest, DependencyCheckReportsTheConfiguredStatusAfterTheConfiguredDelay) {
  sdk.setDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
  sdk.setCallbackDelayFrames(3);
  check();
  // With a delay of 3, two frames leave the answer outstanding and the third delivers it.
  host.step(2);
  EXPECT_FALSE(reported);
  host.step();
  EXPECT_EQ(reported, DependencyStatus::UnavailableUpdateRequired);
}

TEST_F(AnalyticsSdkStandInTest, DependencyCheckAnswersWhileTheGameIsPaused) {
  // The delay counts frames, not scaled game time, so a time scale of zero must not hold the
  // answer back.
  Time::setTimeScale(0);
  check();
  host.step();
  EXPECT_EQ(reported, DependencyStatus::Available);
}

TEST_F(AnalyticsSdkStandInTest, CallbackStillPendingWhenTheStandInGoesIsDropped) {
  auto shortLived = std::make_unique<AnalyticsSdkStandIn>(host.dataFolder());
  shortLived->checkAndFixDependencies([this](DependencyStatus status) { reported = status; });
  shortLived.reset();
  host.step(2);
  EXPECT_FALSE(reported);
}

TEST_F(AnalyticsSdkStandInTest, EventsAreKeptInOrderAndWrittenAsOneJsonLineEach) {
  sdk.logEvent("PRESS_RESTART");
  // Parameter values are a variant, so the explicit string and integer types fix which alternative
  // is held; a 3 read back as floating point would not compare equal.
  sdk.logEvent(AnalyticsSdk::kEventSelectContent,
               {{std::string(AnalyticsSdk::kParameterItemId), std::string("LEVEL_COMPLETED_12")},
                {"stars", std::int64_t{3}},
                {"time", 41.25}});
  EXPECT_THAT(sdk.events(), ElementsAre(EventRecord{"PRESS_RESTART", {}, std::nullopt},
                                        EventRecord{"select_content",
                                                    {{"item_id", std::string("LEVEL_COMPLETED_12")},
                                                     {"stars", std::int64_t{3}},
                                                     {"time", 41.25}},
                                                    std::nullopt}));
  EXPECT_EQ(readEventLines(host.dataFolder() / "analytics.jsonl"), sdk.events());
}

TEST_F(AnalyticsSdkStandInTest, EventFileKeepsTheLinesOfEarlierRuns) {
  // This temporary plays the earlier run: it is destroyed at the end of the statement, and its
  // line must still be there after `sdk` writes to the same file.
  AnalyticsSdkStandIn(host.dataFolder()).logEvent("FIRST_RUN");
  sdk.logEvent("SECOND_RUN");
  EXPECT_THAT(readEventLines(sdk.eventFile()),
              ElementsAre(EventRecord{"FIRST_RUN", {}, std::nullopt},
                          EventRecord{"SECOND_RUN", {}, std::nullopt}));
}

TEST_F(AnalyticsSdkStandInTest, TextThatIsNotUtf8IsStillWrittenAsAParseableLine) {
  // The lone byte `\xe9` is not valid UTF-8, and the JSON parser behind `readEventLines` rejects
  // such text. The writer therefore has to alter it, which is why only the event names are
  // compared.
  sdk.logEvent("BAD", {{"text", std::string("caf\xe9")}});
  sdk.logEvent("AFTER");
  std::vector<EventRecord> lines = readEventLines(sdk.eventFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "BAD");
  EXPECT_EQ(lines[1].name, "AFTER");
}

TEST_F(AnalyticsSdkStandInTest, UnwritableDataFolderKeepsEventsInMemoryAndLogsOnce) {
  // The parent folder does not exist either, so the file cannot be opened. Two events are logged
  // but the complaint may appear only once.
  AnalyticsSdkStandIn homeless(host.dataFolder() / "missing" / "folder");
  homeless.logEvent("ONE");
  homeless.logEvent("TWO");
  EXPECT_EQ(homeless.events().size(), 2u);
  EXPECT_EQ(Log::count("cannot open the event file"), 1u);
}

}  // namespace
}  // namespace orb::test
