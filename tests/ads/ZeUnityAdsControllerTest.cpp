/*
 * Drives the Unity Ads adapter through the ad controller against a simulated SDK. Tests create the
 * adapter, usually with a fallback network behind it, call start(), request an ad and then step
 * the host so that SDK callbacks are delivered. The three formats treat failure differently: an
 * interstitial that is not ready moves on to the fallback, a rewarded video that is not ready
 * stops here, and a banner moves on only after a general SDK error raised in a banner scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/ZeUnityAdsController.h"
#include "platform/core/Log.h"
#include "tests/ads/AdaptersFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ZeUnityAdsControllerTest : public AdaptersTest {
 protected:
  SecondAdSdkStandIn& sdk() { return host.secondAdSdk(); }
  // Runs one rewarded video from load to close, and needs create and start to have run. The
  // outcome is set before loading, and a step follows each of load, show and close so that its
  // callback arrives before the next action.
  void showRewarded(ShowResult outcome) {
    sdk().behaviour("rewardedVideo").outcome = outcome;
    controller->cargarIncentivado();
    host.step();
    controller->mostrarIncentivado(0);
    host.step();
    sdk().closeShownAd();
    host.step();
  }
};

TEST_F(ZeUnityAdsControllerTest, IdentityAndGameIdComeFromTheSettings) {
  host.settings().set("ads.policyFolder", "https://example.test/politicas/");
  host.settings().set("ads.unity.policyPage", "unity_gdpr.html");
  host.settings().set("ads.unity.publicName", "Unity");
  host.settings().set("ads.unity.gameId", "7654321");
  create({"Unity"});
  EXPECT_EQ(unity->red, "Unity");
  EXPECT_EQ(unity->nombrePublico, "Unity");
  // The privacy link is the shared folder setting followed directly by this network's page name,
  // so the folder has to end with a slash.
  EXPECT_EQ(unity->linkPoliticas, "https://example.test/politicas/unity_gdpr.html");
  EXPECT_EQ(unity->appID, "7654321");
}

TEST_F(ZeUnityAdsControllerTest,
       InitialisingStartsTheSdkWithOneListenerAndPreloadsTheInterstitial) {
  host.settings().set("ads.unity.gameId", "7654321");
  create({"Unity"});
  // The test mode flag must be set before start(), since it is handed to the SDK at
  // initialisation; the true in the expected record is this value.
  unity->modoTest = true;
  start();
  EXPECT_THAT(sdk().initializations(),
              ElementsAre(SecondAdSdkStandIn::Initialization{"7654321", true}));
  EXPECT_EQ(sdk().listenerCount(), 1U);
  EXPECT_THAT(sdk().loads(), ElementsAre(AdLoadRecord{"video", "video", {}}));
  EXPECT_TRUE(sdk().isReady("video"));
}

TEST_F(ZeUnityAdsControllerTest, AnInterstitialIsReportedOpenedTwiceAndClosedOnce) {
  createWithFallback("Unity");
  start();
  controller->mostrarInter(0);
  // The first opened event comes from the show request itself, before any step, and the second
  // from the SDK's callback during the next step.
  EXPECT_THAT(events.opened, ElementsAre("Unity"));
  host.step();
  EXPECT_THAT(events.opened, ElementsAre("Unity", "Unity"));
  sdk().closeShownAd();
  host.step();
  EXPECT_THAT(events.closed, ElementsAre("Unity"));
  EXPECT_THAT(sdk().shows(), ElementsAre("video"));
  // One load is the preload done at start and the other follows the close, which leaves an
  // interstitial ready for the next request.
  EXPECT_EQ(sdk().loads().size(), 2U) << "the interstitial loads again at once";
  EXPECT_TRUE(sdk().isReady("video"));
  EXPECT_THAT(fake().inters, IsEmpty());
}

TEST_F(ZeUnityAdsControllerTest, AnInterstitialNotReadyHandsOnToTheNextNetwork) {
  // Without fill the preload done by start() leaves nothing ready, so the request passes to the
  // fallback with the same placement number.
  sdk().behaviour("video").fill = false;
  createWithFallback("Unity");
  start();
  controller->mostrarInter(0);
  EXPECT_THAT(fake().inters, ElementsAre(0));
  EXPECT_THAT(events.opened, IsEmpty());
}

TEST_F(ZeUnityAdsControllerTest,
       ARewardedVideoWatchedToTheEndGrantsOneRewardAndOpensButNeverCloses) {
  createWithFallback("Unity");
  start();
  showRewarded(ShowResult::Finished);
  EXPECT_THAT(events.rewards, ElementsAre("Unity"));
  EXPECT_THAT(events.opened, ElementsAre("Unity"));
  EXPECT_THAT(events.closed, IsEmpty());
  EXPECT_THAT(events.loaded, IsEmpty()) << "this network never reports a rewarded ad loaded";
}

TEST_F(ZeUnityAdsControllerTest, ASkippedOrBrokenRewardedVideoWarnsAndGrantsNothing) {
  createWithFallback("Unity");
  start();
  // Both outcomes run on the same adapter, so neither may grant a reward nor block the video that
  // follows it.
  showRewarded(ShowResult::Skipped);
  showRewarded(ShowResult::Failed);
  EXPECT_THAT(events.rewards, IsEmpty());
  EXPECT_TRUE(Log::contains("El usuario se ha saltado el vídeo incentivado"));
  EXPECT_TRUE(Log::contains("El vídeo incentivado no ha terminado por un error"));
}

TEST_F(ZeUnityAdsControllerTest, ARewardedVideoNotReadyEndsTheWaterfallHere) {
  createWithFallback("Unity");
  start();
  // Starting preloads just the interstitial, so no rewarded video is ready here. The request ends
  // with a log line instead of going to the fallback.
  controller->mostrarIncentivado(0);
  EXPECT_FALSE(unity->isIncentivadoListo(0));
  EXPECT_THAT(fake().incentivados, IsEmpty());
  EXPECT_TRUE(Log::contains("El vídeo incentivado no está listo"));
}

TEST_F(ZeUnityAdsControllerTest, TheBannerShowsAtTheBottomAndHidesWithoutUnloading) {
  createWithFallback("Unity");
  start();
  // No test code asks for the banner; loading this scene is what triggers the request.
  host.loadScene("Main");
  host.step();
  EXPECT_TRUE(sdk().bannerOnScreen());
  EXPECT_EQ(sdk().bannerPosition(), BannerPosition::BottomCenter);
  unity->ocultarBanner();
  EXPECT_FALSE(sdk().bannerOnScreen());
  EXPECT_EQ(Log::count("aaa: Unity Ads-> Error"), 0U);
}

TEST_F(ZeUnityAdsControllerTest, ABannerLoadErrorOnItsOwnCallbackOnlyLogs) {
  // This error comes through the banner load's own callback, which logs it and leaves the fallback
  // alone, in contrast to the SDK-wide error raised in the next test.
  sdk().behaviour("banner").loadError = "No banner today";
  createWithFallback("Unity");
  start();
  host.loadScene("Main");
  host.step();
  EXPECT_TRUE(Log::contains("No banner today"));
  EXPECT_THAT(fake().banners, IsEmpty());
}

TEST_F(ZeUnityAdsControllerTest, AnSdkErrorInABannerSceneMovesTheLastBannerRequestOn) {
  createWithFallback("Unity");
  start();
  host.loadScene("Main");
  host.step();
  ASSERT_TRUE(sdk().bannerOnScreen());
  sdk().raiseError("Service unavailable");
  host.step();
  // The fallback receives the placement number of the last banner request, which was 0.
  EXPECT_THAT(fake().banners, ElementsAre(0));
}

TEST_F(ZeUnityAdsControllerTest, AnSdkErrorAfterLeavingTheBannerSceneShowsNoOtherBanner) {
  createWithFallback("Unity");
  start();
  host.loadScene("Main");
  // Leaving for a scene without a banner before the error arrives means the old request must not
  // bring up a banner from another network.
  host.loadScene("Menu");
  sdk().raiseError("Service unavailable");
  host.step();
  EXPECT_THAT(fake().banners, IsEmpty());
  EXPECT_TRUE(Log::contains("aaa: No hay controlador para la red Otra"));
}

}  // namespace
}  // namespace orb::test
