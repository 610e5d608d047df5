#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Format = FirstAdSdkStandIn::Format;

class FirstAdSdkStandInTest : public ::testing::Test {
 protected:
  FirstAdSdkStandIn& sdk() { return host.firstAdSdk(); }

  // Sets no handler for a failed show, so a test of that failure has to look in the log instead of
  // `heard`.
  std::shared_ptr<FirstSdkInterstitial> interstitial(const std::string& unit = "inter-unit") {
    auto ad = sdk().createInterstitial(unit);
    ad->on.loaded = [this] { heard.push_back("loaded"); };
    ad->on.failedToLoad = [this](const std::string& m) { heard.push_back("failed: " + m); };
    ad->on.opening = [this] { heard.push_back("opening"); };
    ad->on.closed = [this] { heard.push_back("closed"); };
    ad->on.leavingApplication = [this] { heard.push_back("leaving"); };
    return ad;
  }

  // Unlike the interstitial helper this one listens for a failed show and for the reward, but not
  // for a failed load.
  std::shared_ptr<FirstSdkRewardedAd> rewarded() {
    auto ad = sdk().createRewardedAd("rewarded-unit");
    ad->on.loaded = [this] { heard.push_back("loaded"); };
    ad->on.opening = [this] { heard.push_back("opening"); };
    ad->on.failedToShow = [this](const std::string& m) { heard.push_back("failed to show: " + m); };
    ad->on.userEarnedReward = [this] { heard.push_back("reward"); };
    ad->on.closed = [this] { heard.push_back("closed"); };
    return ad;
  }

  std::shared_ptr<FirstSdkBanner> banner() {
    auto b =
        sdk().createBanner("banner-unit", AdSize::standardBanner(), BannerPosition::BottomCenter);
    b->on.loaded = [this] { heard.push_back("loaded"); };
    b->on.failedToLoad = [this](const std::string& m) { heard.push_back("failed: " + m); };
    b->on.opening = [this] { heard.push_back("opening"); };
    b->on.closed = [this] { heard.push_back("closed"); };
    b->on.leavingApplication = [this] { heard.push_back("leaving"); };
    return b;
  }

  TestHost host;
  std::vector<std::string> heard;
};

TEST_F(FirstAdSdkStandInTest, InitialisationCompletesAfterTheConfiguredFramesNeverInsideTheCall) {
  // With 3 frames configured, two steps must leave both the callback and `initialized()`
  // untouched, and the third changes both.
  host.settings().set("sdk.first.initFrames", "3");
  bool done = false;
  sdk().initialize([&] { done = true; });
  EXPECT_FALSE(done);
  host.step(2);
  EXPECT_FALSE(done);
  EXPECT_FALSE(sdk().initialized());
  host.step();
  EXPECT_TRUE(done);
  EXPECT_TRUE(sdk().initialized());
  EXPECT_EQ(sdk().initializeCalls(), 1);
}

TEST_F(FirstAdSdkStandInTest, ALoadFillsAfterItsFramesAndIsRecordedWithItsUnitAndExtras) {
  // Two frames are asked for so that the first step can show an ad that is still loading. The
  // request record is compared with its extras, here `npa` = `1`, to prove that they reach the
  // SDK.
  host.settings().set("sdk.first.interstitial.loadFrames", "2");
  auto ad = interstitial();
  ad->load(AdRequestBuilder().addExtra("npa", "1").build());
  host.step();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_THAT(heard, ElementsAre("loaded"));
  EXPECT_THAT(sdk().requests(),
              ElementsAre(AdLoadRecord{"interstitial", "inter-unit", {{"npa", "1"}}}));
}

// One way for a load to fail: the scripted `fill` and `loadError`, and the single line the failure
// handler must then write.
struct LoadFailureCase {
  const char* name;
  bool fill;
  const char* loadError;
  const char* heard;
};

class FirstAdSdkLoadFailureTest : public FirstAdSdkStandInTest,
                                  public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(FirstAdSdkLoadFailureTest, ALoadThatFindsNoAdReportsWhyAndLeavesNothingLoaded) {
  AdBehaviour& b = sdk().behaviour(Format::Interstitial);
  b.fill = GetParam().fill;
  b.loadError = GetParam().loadError;
  auto ad = interstitial();
  ad->load({});
  host.step();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_THAT(heard, ElementsAre(GetParam().heard));
}

// The last case sets both `fill` to false and an error, and expects `failed: Timeout` rather than
// `failed: No fill`: an error takes precedence over a missing fill.
INSTANTIATE_TEST_SUITE_P(
    Failures, FirstAdSdkLoadFailureTest,
    ::testing::Values(LoadFailureCase{"NoFill", false, "", "failed: No fill"},
                      LoadFailureCase{"Error", true, "Network error", "failed: Network error"},
                      LoadFailureCase{"ErrorBeforeFill", false, "Timeout", "failed: Timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstAdSdkStandInTest, AShownInterstitialStaysOnScreenUntilClosedEvenWithoutItsHandle) {
  auto ad = interstitial();
  ad->load({});
  host.step();
  ad->show();
  // The game gives up its only handle right after asking for the show. The SDK has to keep the ad
  // alive from here, or it would never open nor deliver its later notifications.
  ad.reset();
  EXPECT_THAT(heard, ElementsAre("loaded"));
  // No close delay is configured, so the ad must still be up after ten frames.
  host.step(10);
  EXPECT_THAT(heard, ElementsAre("loaded", "opening"));
  ASSERT_NE(sdk().adOnScreen(), nullptr);
  EXPECT_EQ(sdk().adOnScreen()->unit(), "inter-unit");
  EXPECT_TRUE(sdk().clickShownAd());
  EXPECT_TRUE(sdk().closeShownAd());
  // The first close already took effect, so a second finds nothing to close, even though `closed`
  // has not been heard yet.
  EXPECT_FALSE(sdk().closeShownAd());
  // Click and close were both accepted, but their notifications wait for the next step; they then
  // arrive in the order they were caused.
  EXPECT_EQ(heard.size(), 2U);
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "opening", "leaving", "closed"));
  EXPECT_EQ(sdk().adOnScreen(), nullptr);
}

TEST_F(FirstAdSdkStandInTest, AnInterstitialShowsOnceAndAShowOfNothingLoadedDoesNothing) {
  // Nothing has been loaded, so this must neither open an ad nor be remembered and carried out
  // once the load below succeeds.
  auto ad = interstitial();
  ad->show();
  host.step();
  EXPECT_THAT(heard, IsEmpty());
  ad->load({});
  host.step();
  ad->show();
  // The ad counts as used from the moment `show` is called, a frame before it opens, so it cannot
  // be shown twice in between.
  EXPECT_FALSE(ad->isLoaded());
  host.step();
  sdk().closeShownAd();
  host.step();
  // A closed ad needs a new load; without one this call adds no second `opening`.
  ad->show();
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(FirstAdSdkStandInTest, AConfiguredTimeoutClosesTheAdByItselfInWallClockTime) {
  // The key names no format, so it serves interstitials as well. The two runs add up to 1.1
  // seconds: at 0.9 the ad is still open, and the further 0.2 carries it past the limit of 1.
  host.settings().set("sdk.first.closeAfterSeconds", "1");
  auto ad = interstitial();
  ad->load({});
  host.step();
  ad->show();
  host.run(0.9);
  EXPECT_THAT(heard, ElementsAre("loaded", "opening"));
  host.run(0.2);
  EXPECT_THAT(heard, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(FirstAdSdkStandInTest, AnInterstitialThatFailsToShowIsUsedUpWithoutOpening) {
  sdk().behaviour(Format::Interstitial).showError = "Renderer lost";
  auto ad = interstitial();
  ad->load({});
  host.step();
  ad->show();
  host.step();
  // A failed show spends the ad just as a successful one does, so the game has to load again.
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(sdk().adOnScreen(), nullptr);
  EXPECT_THAT(heard, ElementsAre("loaded"));
  // The interstitial has no handler for this failure, so the log is where the reason can be found.
  EXPECT_TRUE(Log::contains("failed to show: Renderer lost"));
}

TEST_F(FirstAdSdkStandInTest, ASecondAdCannotShowWhileAnotherIsOnScreen) {
  auto first = interstitial("first");
  auto second = rewarded();
  first->load({});
  second->load({});
  host.step();
  first->show();
  // Asked for in the same frame as the first show, before anything has opened. The request made
  // first wins, and the second is refused through its own handler.
  second->show();
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "loaded", "opening",
                                 "failed to show: Another ad is already on screen"));
  EXPECT_EQ(sdk().adOnScreen()->unit(), "first");
}

// An outcome to script for the ad, and the complete sequence of notifications expected for it.
struct RewardedCase {
  const char* name;
  ShowResult outcome;
  std::vector<std::string> heard;
};

class FirstAdSdkRewardedTest : public FirstAdSdkStandInTest,
                               public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(FirstAdSdkRewardedTest, TheRewardIsEarnedOnlyByWatchingToTheEnd) {
  // Goes through the settings as text, so that the reading of the outcome is covered along with
  // its effect.
  host.settings().set("sdk.first.rewarded.outcome", std::string(toString(GetParam().outcome)));
  auto ad = rewarded();
  ad->load({});
  host.step();
  ad->show();
  host.step();
  sdk().closeShownAd();
  host.step();
  EXPECT_EQ(heard, GetParam().heard);
}

// Only `Finished` adds `reward`, and it comes before `closed`, so a game can settle the reward by
// the time the ad goes away. `Skipped` and `Failed` sound the same to the game.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirstAdSdkRewardedTest,
    ::testing::Values(
        RewardedCase{"Finished", ShowResult::Finished, {"loaded", "opening", "reward", "closed"}},
        RewardedCase{"Skipped", ShowResult::Skipped, {"loaded", "opening", "closed"}},
        RewardedCase{"Failed", ShowResult::Failed, {"loaded", "opening", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstAdSdkStandInTest, ARewardedAdThatFailsToShowSaysWhy) {
  sdk().behaviour(Format::Rewarded).showError = "Video unplayable";
  auto ad = rewarded();
  ad->load({});
  host.step();
  ad->show();
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "failed to show: Video unplayable"));
}

TEST_F(FirstAdSdkStandInTest, ABannerIsOnScreenFromItsLoadUntilDestroyed) {
  auto b = banner();
  b->load({});
  // A banner has no separate show step: it appears when its load completes, not when the load is
  // asked for.
  EXPECT_THAT(sdk().bannersOnScreen(), IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded"));
  EXPECT_THAT(sdk().bannersOnScreen(), ElementsAre("banner-unit"));
  EXPECT_TRUE(sdk().clickBanners());
  host.step();
  // One click on a banner produces the whole trio of opening, leaving and closed within a single
  // frame, while the banner itself stays on screen.
  EXPECT_THAT(heard, ElementsAre("loaded", "opening", "leaving", "closed"));
  // Takes effect at once, with no step needed before the banner is gone and can no longer be
  // clicked.
  b->destroy();
  EXPECT_THAT(sdk().bannersOnScreen(), IsEmpty());
  EXPECT_FALSE(sdk().clickBanners());
}

TEST_F(FirstAdSdkStandInTest, ADestroyedOrDroppedAdHearsNothingMore) {
  auto b = banner();
  b->load({});
  // Both ads end with a load still running, one by `destroy` and one by losing its last handle.
  // Only an ad being shown is kept alive by the SDK; a loading one is not.
  b->destroy();
  auto dropped = interstitial();
  dropped->load({});
  dropped.reset();
  host.step(2);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(FirstAdSdkStandInTest, ABannerFailureReachesItsHandler) {
  sdk().behaviour(Format::Banner).fill = false;
  auto b = banner();
  b->load({});
  host.step();
  EXPECT_THAT(heard, ElementsAre("failed: No fill"));
  EXPECT_THAT(sdk().bannersOnScreen(), IsEmpty());
}

TEST_F(FirstAdSdkStandInTest, ANewLoadSupersedesOneStillRunning) {
  // The first load would finish on frame 3. The second starts after frame 2 and so finishes on
  // frame 5, which makes silence at frame 4 the proof that the first was discarded. Both requests
  // are still recorded.
  host.settings().set("sdk.first.interstitial.loadFrames", "3");
  auto ad = interstitial();
  ad->load({});
  host.step(2);
  ad->load(AdRequestBuilder().addExtra("npa", "1").build());
  host.step(2);
  EXPECT_THAT(heard, IsEmpty());
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded"));
  EXPECT_EQ(sdk().requests().size(), 2U);
}

TEST_F(FirstAdSdkStandInTest, AShowAskedForInsideANotificationStartsOnALaterFrame) {
  auto ad = interstitial();
  // Replaces the helper's handler with one that calls `show` during delivery. `show asked` must
  // come before `opening`, otherwise the game would be re-entered from inside its own handler.
  ad->on.loaded = [&] {
    heard.push_back("loaded");
    ad->show();
    heard.push_back("show asked");
  };
  ad->load({});
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "show asked"));
  host.step();
  EXPECT_THAT(heard, ElementsAre("loaded", "show asked", "opening"));
}

TEST_F(FirstAdSdkStandInTest, AdsThatOutliveTheSdkAreNeverReadyAndHearNothingMore) {
  auto shortLived = std::make_unique<FirstAdSdkStandIn>(host.settings());
  auto shown = shortLived->createInterstitial("shown");
  auto ready = shortLived->createInterstitial("ready");
  auto loading = shortLived->createRewardedAd("loading");
  shown->on.closed = [this] { heard.push_back("closed"); };
  loading->on.loaded = [this] { heard.push_back("loaded"); };
  shown->load({});
  ready->load({});
  host.step();
  shown->show();
  loading->load({});
  shortLived->closeShownAd();
  shortLived.reset();
  host.step(2);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(ready->isLoaded());
  // An ad whose SDK is gone accepts a new load without crashing and simply never answers.
  loading->load({});
  host.step(2);
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace orb::test
