#include "ads/MyAnalytic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/ads/SdkServices.h"
#include "tests/platform/sdk/EventLines.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

// An event with a name alone: no parameters and no value.
EventRecord plain(std::string name) {
  return {std::move(name), {}, std::nullopt};
}

class MyAnalyticTest : public ::testing::Test {
 protected:
  MyAnalytic* addAnalytic() { return GameObject::create("Analytics")->addComponent<MyAnalytic>(); }

  TestHost host;
  // Needs the host's data folder when it is constructed, so it has to stay declared after host.
  SdkServices sdks{host.dataFolder()};
};

// One call and the record each SDK should get from it. They are kept apart because name,
// parameters and value can differ between the two.
struct EventCase {
  std::string label;
  std::function<void()> send;
  EventRecord analytics;
  EventRecord social;
};

class MyAnalyticEventTest : public MyAnalyticTest,
                            public ::testing::WithParamInterface<EventCase> {};

TEST_P(MyAnalyticEventTest, SendsItsAnalyticsEventAndItsSocialAppEvent) {
  GetParam().send();
  // ElementsAre with one record also fails on a second event, so a call that sends twice is
  // caught.
  EXPECT_THAT(sdks.analytics.events(), ElementsAre(GetParam().analytics));
  EXPECT_THAT(sdks.social.events(), ElementsAre(GetParam().social));
}

// Most calls send the same plain name to both SDKs. A completed level differs: analytics gets
// select_content with LEVEL_COMPLETED_12 as its item_id, while the social SDK gets that text as
// the event name and the level as the value 12.0. The more-apps scene is added to the analytics
// name only, and the map events drop their level. The time 41.25 has an exact binary form, so it
// compares equal after going from float to double.
const EventCase kEventCases[] = {
    {"LevelStart", [] { MyAnalytic::EventLevelStart(3); }, plain("LEVEL_START_3"),
     plain("LEVEL_START_3")},
    {"LevelCompleted",
     [] { MyAnalytic::EventLevelCompleted(12, 3, 41.25f); },
     {"select_content",
      {{"item_id", std::string("LEVEL_COMPLETED_12")}, {"stars", std::int64_t{3}}, {"time", 41.25}},
      std::nullopt},
     {"LEVEL_COMPLETED_12", {{"stars", std::int64_t{3}}, {"time", 41.25}}, 12.0}},
    {"LevelFailedByTheQueen", [] { MyAnalytic::EventLevelFailed(7, "QUEEN"); },
     plain("LEVEL_FAILED_7_QUEEN"), plain("LEVEL_FAILED_7_QUEEN")},
    {"LevelFailedByTime", [] { MyAnalytic::EventLevelFailed(15, "TIME"); },
     plain("LEVEL_FAILED_15_TIME"), plain("LEVEL_FAILED_15_TIME")},
    {"RestartPressed", [] { MyAnalytic::EventRestartPressed(); }, plain("PRESS_RESTART"),
     plain("PRESS_RESTART")},
    {"MapPressedWithoutTheLevel", [] { MyAnalytic::EventMapaPresionado(4); }, plain("PRESS_MAP"),
     plain("PRESS_MAP")},
    {"MapShownWithoutTheLevel", [] { MyAnalytic::EventMapaMostrado(4); }, plain("SHOW_MAP"),
     plain("SHOW_MAP")},
    {"InterstitialShown", [] { MyAnalytic::EventShowInter(); }, plain("SHOW_INTER"),
     plain("SHOW_INTER")},
    {"RewardedRequested", [] { MyAnalytic::EventShowIncentivado(); }, plain("SHOW_INCENTIVADO"),
     plain("SHOW_INCENTIVADO")},
    {"MoreAppsInGame", [] { MyAnalytic::moreappsPressed("Game"); }, plain("PRESS_MOREAPPS_Game"),
     plain("PRESS_MOREAPPS")},
    {"MoreAppsOnSplash", [] { MyAnalytic::moreappsPressed("Splash"); },
     plain("PRESS_MOREAPPS_Splash"), plain("PRESS_MOREAPPS")},
    {"TumblewayPressed", [] { MyAnalytic::tumblewayPressed(); }, plain("PRESS_TUMBLEWAY"),
     plain("PRESS_TUMBLEWAY")},
};

INSTANTIATE_TEST_SUITE_P(EveryEvent, MyAnalyticEventTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return info.param.label; });

TEST_F(MyAnalyticTest, EventFilesHoldOneParseableLinePerEvent) {
  MyAnalytic::EventLevelStart(1);
  MyAnalytic::EventLevelCompleted(1, 2, 9.5f);
  MyAnalytic::moreappsPressed("Splash");
  // Makes sure there are events to compare; two empty lists would be equal as well.
  ASSERT_EQ(sdks.analytics.events().size(), 3u);
  EXPECT_EQ(readEventLines(sdks.analytics.eventFile()), sdks.analytics.events());
  EXPECT_EQ(readEventLines(sdks.social.eventFile()), sdks.social.events());
}

TEST_F(MyAnalyticTest, SuccessfulDependencyCheckTakesTheDefaultApp) {
  MyAnalytic* analytic = addAnalytic();
  EXPECT_EQ(sdks.analytics.dependencyChecks(), 0);
  host.step();  // start asks for the check
  EXPECT_EQ(sdks.analytics.dependencyChecks(), 1);
  EXPECT_EQ(analytic->app(), nullptr);
  host.step();  // the check answers
  ASSERT_NE(analytic->app(), nullptr);
  EXPECT_EQ(analytic->app()->name, "[DEFAULT]");
  EXPECT_EQ(Log::count("dependencies"), 0u);
}

class MyAnalyticDependencyFailureTest : public MyAnalyticTest,
                                        public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(MyAnalyticDependencyFailureTest, LogsTheStatusAndEventsStillGoOut) {
  sdks.analytics.setDependencyStatus(GetParam());
  MyAnalytic* analytic = addAnalytic();
  host.step();
  // The check was asked for in the frame above and is answered in the next one, so this event
  // falls between the two.
  MyAnalytic::EventLevelStart(1);  // before the check has answered
  host.step();
  MyAnalytic::EventLevelFailed(1, "TIME");
  EXPECT_TRUE(Log::contains("MyAnalytic: Could not resolve all analytics dependencies: " +
                            std::string(toString(GetParam()))));
  EXPECT_EQ(analytic->app(), nullptr);
  // A failed check must not go on to ask for the default app.
  EXPECT_EQ(sdks.analytics.defaultAppRequests(), 0);
  EXPECT_THAT(sdks.analytics.events(),
              ElementsAre(plain("LEVEL_START_1"), plain("LEVEL_FAILED_1_TIME")));
  EXPECT_THAT(sdks.social.events(),
              ElementsAre(plain("LEVEL_START_1"), plain("LEVEL_FAILED_1_TIME")));
}

INSTANTIATE_TEST_SUITE_P(FailedChecks, MyAnalyticDependencyFailureTest,
                         ::testing::Values(DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableUpdateRequired,
                                           DependencyStatus::UnavailableOther),
                         [](const auto& info) { return std::string(toString(info.param)); });

TEST_F(MyAnalyticTest, CheckAnsweringAfterTheComponentWentIsHarmless) {
  // One frame starts the check, then the component is destroyed with the answer still to come. The
  // four frames after that outlast the delay of three, so the callback does run, and it must not
  // go on to request the app.
  sdks.analytics.setCallbackDelayFrames(3);
  MyAnalytic* analytic = addAnalytic();
  host.step();
  destroy(&analytic->gameObject());
  host.step(4);
  EXPECT_EQ(sdks.analytics.defaultAppRequests(), 0);
}

TEST(MyAnalyticWithoutSdksTest, EventsAreSkippedWithAWarning) {
  TestHost host;
  // Takes away the SDKs that the host put in place. Each missing one is reported by itself, with
  // the name of the event that was dropped.
  Service<AnalyticsSdk>::uninstall(&host.analytics());
  Service<SocialSdk>::uninstall(&host.social());
  MyAnalytic::EventLevelStart(1);
  EXPECT_TRUE(Log::contains("MyAnalytic: no analytics SDK; LEVEL_START_1 not sent"));
  EXPECT_TRUE(Log::contains("MyAnalytic: no social SDK; LEVEL_START_1 not sent"));
}

}  // namespace
}  // namespace orb::test
