#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SecondAdSdkStandIn.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every notification as one line.
class RecordingListener : public SecondAdSdkListener {
 public:
  // Keeps a reference, so the vector has to outlive every notification that this listener can
  // receive.
  explicit RecordingListener(std::vector<std::string>& heard) : heard_(heard) {}
  void onReady(const std::string& p) override { heard_.push_back("ready " + p); }
  void onError(const std::string& m) override { heard_.push_back("error " + m); }
  void onStarted(const std::string& p) override { heard_.push_back("started " + p); }
  void onFinished(const std::string& p, ShowResult r) override {
    heard_.push_back("finished " + p + " " + std::string(toString(r)));
  }

 private:
  std::vector<std::string>& heard_;
};

class SecondAdSdkStandInTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so `host` and `heard` already exist here. The SDK gets the
  // only handle to the listener and so has to keep it alive.
  SecondAdSdkStandInTest() { sdk().addListener(std::make_shared<RecordingListener>(heard)); }

  SecondAdSdkStandIn& sdk() { return host.secondAdSdk(); }
  // One step is enough only with the default start-up time; a test that sets `initFrames` has to
  // step by itself.
  void initialize() {
    sdk().initialize("1234567", true);
    host.step();
  }
  // Needs an initialised SDK. The first step lets the load finish and the second lets the ad
  // start, so on success the ad is on screen on return.
  void loadAndShow(const std::string& placement) {
    sdk().load(placement);
    host.step();
    sdk().show(placement);
    host.step();
  }

  TestHost host;
  std::vector<std::string> heard;
};

TEST_F(SecondAdSdkStandInTest, LoadsAskedForBeforeInitialisationWaitForIt) {
  // The load is asked for while the SDK is still starting. Frame 1 shows nothing recorded in
  // `loads()`, frame 2 completes the start-up, and only frame 3 makes the placement ready, because
  // the load's own frame starts counting after initialisation.
  host.settings().set("sdk.second.initFrames", "2");
  sdk().initialize("1234567", true);
  sdk().load("video");
  host.step();
  EXPECT_FALSE(sdk().initialized());
  EXPECT_THAT(sdk().loads(), IsEmpty());
  host.step();
  EXPECT_TRUE(sdk().initialized());
  EXPECT_FALSE(sdk().isReady("video"));
  host.step();
  EXPECT_TRUE(sdk().isReady("video"));
  EXPECT_THAT(heard, ElementsAre("ready video"));
  EXPECT_THAT(sdk().initializations(),
              ElementsAre(SecondAdSdkStandIn::Initialization{"1234567", true}));
  EXPECT_THAT(sdk().loads(), ElementsAre(AdLoadRecord{"video", "video", {}}));
}

TEST_F(SecondAdSdkStandInTest, APlacementWithoutFillStaysUnreadyAndALoadErrorReachesListeners) {
  // The two failures differ in what the game hears. A missing fill is silent and can be seen only
  // through `isReady`, while a load error is sent to the listeners; hence a single line after
  // three frames.
  host.settings().set("sdk.second.video.fill", "false");
  sdk().behaviour("rewardedVideo").loadError = "Network error";
  initialize();
  sdk().load("video");
  sdk().load("rewardedVideo");
  host.step(3);
  EXPECT_FALSE(sdk().isReady("video"));
  EXPECT_FALSE(sdk().isReady("rewardedVideo"));
  EXPECT_THAT(heard, ElementsAre("error Network error"));
}

// A scripted outcome, with the name that labels its run in the test report.
struct ResultCase {
  const char* name;
  ShowResult outcome;
};

class SecondAdSdkResultTest : public SecondAdSdkStandInTest,
                              public ::testing::WithParamInterface<ResultCase> {};

TEST_P(SecondAdSdkResultTest, AShownPlacementStartsThenFinishesWithItsOutcomeWhenClosed) {
  sdk().behaviour("rewardedVideo").outcome = GetParam().outcome;
  initialize();
  loadAndShow("rewardedVideo");
  EXPECT_THAT(heard, ElementsAre("ready rewardedVideo", "started rewardedVideo"));
  // Starting the ad uses it up, so the placement is not ready again until it has been loaded anew.
  EXPECT_FALSE(sdk().isReady("rewardedVideo"));
  EXPECT_TRUE(sdk().closeShownAd());
  host.step();
  // The outcome is delivered only after the close, as the last word of the `finished` line, for
  // example `finished rewardedVideo skipped`.
  EXPECT_THAT(heard,
              ElementsAre("ready rewardedVideo", "started rewardedVideo",
                          "finished rewardedVideo " + std::string(toString(GetParam().outcome))));
  EXPECT_THAT(sdk().shows(), ElementsAre("rewardedVideo"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SecondAdSdkResultTest,
                         ::testing::Values(ResultCase{"Finished", ShowResult::Finished},
                                           ResultCase{"Skipped", ShowResult::Skipped},
                                           ResultCase{"Failed", ShowResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondAdSdkStandInTest, APlacementOnScreenCanLoadItsNextAdAtOnce) {
  initialize();
  loadAndShow("video");
  // Readiness belongs to the next ad and not to the one on screen, so this load succeeds while the
  // first ad is still playing. Its `ready` is therefore heard before the first ad's `finished`.
  sdk().load("video");
  host.step();
  EXPECT_TRUE(sdk().isReady("video"));
  ASSERT_NE(sdk().adOnScreen(), nullptr);
  sdk().closeShownAd();
  host.step();
  EXPECT_THAT(
      heard, ElementsAre("ready video", "started video", "ready video", "finished video finished"));
}

TEST_F(SecondAdSdkStandInTest, AFailedShowReportsAnErrorThenAFailedFinish) {
  sdk().behaviour("video").showError = "Player broke";
  initialize();
  loadAndShow("video");
  // A failed show gives two notifications and no `started`. The closing `finished` lets a game
  // that waits for the end of an ad carry on.
  EXPECT_THAT(heard, ElementsAre("ready video", "error Player broke", "finished video failed"));
  EXPECT_EQ(sdk().adOnScreen(), nullptr);
}

TEST_F(SecondAdSdkStandInTest, ShowingAPlacementThatIsNotReadyReportsAnError) {
  initialize();
  sdk().show("video");
  // Even a refusal that can be known at once is held back until the next frame, so `show` never
  // calls a listener directly.
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("error Placement is not ready: video"));
}

TEST_F(SecondAdSdkStandInTest, TheBannerLoadsShowsAndHidesAtItsPosition) {
  initialize();
  std::vector<std::string> banner;
  sdk().setBannerPosition(BannerPosition::BottomCenter);
  // The braces fill the pair of callbacks in order: first the one for a completed load, then the
  // one for an error.
  sdk().loadBanner("banner", {[&] { banner.push_back("loaded"); },
                              [&](const std::string& m) { banner.push_back("error " + m); }});
  // The load has not finished yet, so this call does not bring the banner up.
  sdk().showBanner("banner");
  EXPECT_FALSE(sdk().bannerOnScreen());
  host.step();
  EXPECT_THAT(banner, ElementsAre("loaded"));
  sdk().showBanner("banner");
  EXPECT_TRUE(sdk().bannerOnScreen());
  EXPECT_EQ(sdk().bannerPosition(), BannerPosition::BottomCenter);
  sdk().hideBanner();
  EXPECT_FALSE(sdk().bannerOnScreen());
  // Hiding keeps the loaded banner, so it can be shown again without a second load.
  sdk().showBanner("banner");
  EXPECT_TRUE(sdk().bannerOnScreen());
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SecondAdSdkStandInTest, ABannerFailureReachesOnlyTheBannersOwnCallback) {
  // For a placement a missing fill goes unannounced, but a banner's callback is told `No fill`;
  // the listeners hear nothing in either case.
  sdk().behaviour("banner").fill = false;
  initialize();
  std::vector<std::string> banner;
  sdk().loadBanner("banner", {[&] { banner.push_back("loaded"); },
                              [&](const std::string& m) { banner.push_back("error " + m); }});
  host.step();
  EXPECT_THAT(banner, ElementsAre("error No fill"));
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SecondAdSdkStandInTest, AnSdkFaultReachesEveryListenerOnTheNextFrame) {
  std::vector<std::string> other;
  // Added beside the fixture's own listener, which makes two, and both must receive the same
  // fault.
  sdk().addListener(std::make_shared<RecordingListener>(other));
  sdk().raiseError("Service unavailable");
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("error Service unavailable"));
  EXPECT_THAT(other, ElementsAre("error Service unavailable"));
  EXPECT_EQ(sdk().listenerCount(), 2U);
}

TEST_F(SecondAdSdkStandInTest, ListenersHearNothingOnceTheStandInGoes) {
  std::vector<std::string> late;
  auto shortLived = std::make_unique<SecondAdSdkStandIn>(host.settings());
  shortLived->addListener(std::make_shared<RecordingListener>(late));
  shortLived->initialize("1234567", true);
  host.step();
  shortLived->load("video");
  host.step();
  shortLived->show("video");
  shortLived->closeShownAd();
  shortLived->raiseError("late");
  shortLived.reset();
  host.step(2);
  EXPECT_THAT(late, ElementsAre("ready video"));
}

}  // namespace
}  // namespace orb::test
