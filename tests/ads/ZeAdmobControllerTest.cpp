/*
 * Drives ZeAdmobController through the mediation controller against a simulated ad SDK, from the
 * load request to the events that listeners receive. The SDK delivers its results in later frames,
 * so tests call host.step between a request and its outcome. Fallback tests place a fake network
 * behind Admob: a placement recorded there means that Admob handed the request on, and an empty
 * list means that it served the ad itself. The SDK's behaviour per format is set before the load
 * it should affect, and the consent tests read the extras sent with each request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "ads/ZeAdmobController.h"
#include "platform/core/Log.h"
#include "tests/ads/AdaptersFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Format = FirstAdSdkStandIn::Format;

class ZeAdmobControllerTest : public AdaptersTest {
 protected:
  FirstAdSdkStandIn& sdk() { return host.firstAdSdk(); }
};

TEST_F(ZeAdmobControllerTest, IdentityAndAdUnitsComeFromTheSettingsWithTheTestIdsAsDefaults) {
  // Settings go in before create so that the adapter can pick them up. The banner and rewarded
  // units are left unset and fall back to their defaults.
  host.settings().set("ads.policyFolder", "https://example.test/politicas/");
  host.settings().set("ads.admob.interstitial", "inter-production");
  create({"Admob"});
  EXPECT_EQ(admob->red, "Admob");
  EXPECT_EQ(admob->nombrePublico, "Google Admob");
  EXPECT_EQ(admob->linkPoliticas, "https://example.test/politicas/admob_gdpr.html");
  EXPECT_EQ(admob->AdmobInter, "inter-production");
  EXPECT_EQ(admob->AdmobBanner, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(admob->AdmobIncentivado, "ca-app-pub-3940256099942544/5224354917");
}

TEST_F(ZeAdmobControllerTest, TheFirstInterstitialIsRequestedOnlyOnceTheSdkHasInitialised) {
  host.settings().set("sdk.first.initFrames", "5");
  create({"Admob"});
  host.answer(kAppData, 200, kNeutralReply);
  // Initialisation takes 5 frames, so after 4 the SDK has been started once but nothing may be
  // requested yet.
  host.step(4);
  EXPECT_EQ(sdk().initializeCalls(), 1);
  EXPECT_THAT(sdk().requests(), IsEmpty());
  host.step(5);
  EXPECT_THAT(sdk().requests(), ElementsAre(AdLoadRecord{"interstitial", admob->AdmobInter, {}}));
}

TEST_F(ZeAdmobControllerTest, AShowBeforeTheSdkHasInitialisedHandsOnAndStartsALoad) {
  host.settings().set("sdk.first.initFrames", "100");
  createWithFallback("Admob");
  start();
  controller->mostrarInter(0);
  EXPECT_THAT(fake().inters, ElementsAre(0));
  // The SDK is still initialising, so the single request is the load started by the failed show,
  // not the usual first one.
  EXPECT_EQ(sdk().requests().size(), 1U);
}

TEST_F(ZeAdmobControllerTest, AnInterstitialThatFoundNoAdHandsOnToTheNextNetwork) {
  // Set before start, because the first interstitial is loaded during start-up.
  sdk().behaviour(Format::Interstitial).fill = false;
  createWithFallback("Admob");
  start();
  EXPECT_TRUE(Log::contains(
      "aaa: Inter Admob-> HandleFailedToReceiveAd event received with message: No fill"));
  controller->mostrarInter(0);
  EXPECT_THAT(fake().inters, ElementsAre(0));
  EXPECT_THAT(PubliController::indicesCascadaInter, ElementsAre(2));
}

TEST_F(ZeAdmobControllerTest, AReadyInterstitialShowsAndReportsOpeningAndClosingWhileTheNextLoads) {
  createWithFallback("Admob");
  start();
  controller->mostrarInter(0);
  EXPECT_THAT(fake().inters, IsEmpty());
  // The request count is checked before any frame runs: showing replaces the static interstitial
  // at once, while the old ad still has to report its opening and closing.
  EXPECT_EQ(sdk().requests().size(), 2U) << "a fresh interstitial loads at once";
  host.step();
  EXPECT_THAT(events.opened, ElementsAre("Admob"));
  ASSERT_NE(sdk().adOnScreen(), nullptr);
  sdk().closeShownAd();
  host.step();
  EXPECT_THAT(events.closed, ElementsAre("Admob"));
  // This is the replacement ad, loaded while the first one was on screen.
  EXPECT_TRUE(ZeAdmobController::interstitial->isLoaded());
}

TEST_F(ZeAdmobControllerTest, AFailedBannerHandsTheSamePlacementOnAndAGoodOneShowsAtTheBottom) {
  sdk().behaviour(Format::Banner).fill = false;
  createWithFallback("Admob");
  start();
  host.loadScene("Main");
  // The failure only arrives with the next frame, so the fake network has not been asked yet.
  EXPECT_THAT(fake().banners, IsEmpty());
  host.step();
  EXPECT_THAT(fake().banners, ElementsAre(0));

  sdk().behaviour(Format::Banner).fill = true;
  admob->mostrarBanner(0);
  host.step();
  EXPECT_THAT(sdk().bannersOnScreen(), ElementsAre(admob->AdmobBanner));
  admob->ocultarBanner();
  EXPECT_THAT(sdk().bannersOnScreen(), IsEmpty());
  // Hiding again with no banner on screen must do nothing.
  admob->ocultarBanner();
}

TEST_F(ZeAdmobControllerTest, ALoadedRewardedAdIsReportedAndItsRewardReachesTheController) {
  createWithFallback("Admob");
  start();
  controller->cargarIncentivado();
  EXPECT_FALSE(admob->isIncentivadoListo(0));
  host.step();
  EXPECT_TRUE(admob->isIncentivadoListo(0));
  EXPECT_THAT(events.loaded, ElementsAre("Admob"));
  controller->mostrarIncentivado(0);
  // A rewarded ad can be used once, so it stops being ready as soon as it is shown, before the SDK
  // reports anything.
  EXPECT_FALSE(admob->isIncentivadoListo(0));
  host.step();
  sdk().closeShownAd();
  // The reward reaches the listeners after the ad has closed and another frame has run.
  host.step();
  EXPECT_THAT(events.rewards, ElementsAre("Admob"));
  EXPECT_TRUE(Log::contains("aaa PubliController-88: Dar recompensa: Admob"));
  EXPECT_THAT(fake().incentivados, IsEmpty());
}

TEST_F(ZeAdmobControllerTest, ASkippedRewardedAdGrantsNothing) {
  // The ad opens and closes as usual; only the outcome differs, so closing alone must not grant
  // the reward.
  sdk().behaviour(Format::Rewarded).outcome = ShowResult::Skipped;
  createWithFallback("Admob");
  start();
  controller->cargarIncentivado();
  host.step();
  controller->mostrarIncentivado(0);
  host.step();
  sdk().closeShownAd();
  host.step();
  EXPECT_THAT(events.rewards, IsEmpty());
}

TEST_F(ZeAdmobControllerTest, ARewardedAdNotReadyReloadsAndHandsOn) {
  createWithFallback("Admob");
  start();
  // Nothing was preloaded, so this request does three things: it logs, starts a rewarded load for
  // later, and passes placement 0 to the next network.
  controller->mostrarIncentivado(0);
  EXPECT_TRUE(Log::contains("aaa Incentivado de Admob NO está listo"));
  EXPECT_THAT(fake().incentivados, ElementsAre(0));
  EXPECT_EQ(sdk().requests().back().kind, "rewarded");
}

TEST_F(ZeAdmobControllerTest, ARewardedAdAlreadyShownIsNotShownAgainBeforeANewLoad) {
  createWithFallback("Admob");
  start();
  controller->cargarIncentivado();
  host.step();
  controller->mostrarIncentivado(0);
  host.step();
  sdk().closeShownAd();
  host.step();
  controller->mostrarIncentivado(0);
  EXPECT_THAT(fake().incentivados, ElementsAre(0));
  // The single line belongs to the second request; the first found its ad ready.
  EXPECT_EQ(Log::count("aaa Incentivado de Admob NO está listo"), 1U);
}

TEST_F(ZeAdmobControllerTest, RewardedLoadAndShowFailuresAreLoggedWithTheSdkMessage) {
  sdk().behaviour(Format::Rewarded).loadError = "Network error";
  createWithFallback("Admob");
  start();
  admob->cargarIncentivado();
  host.step();
  EXPECT_TRUE(
      Log::contains("HandleRewardedAdFailedToLoad event received with message: Network error"));
  // Resetting the format removes the load error, so the second load succeeds and the failure
  // happens at the show.
  sdk().behaviour(Format::Rewarded) = {};
  sdk().behaviour(Format::Rewarded).showError = "Video unplayable";
  admob->cargarIncentivado();
  host.step();
  admob->mostrarIncentivado(0);
  host.step();
  EXPECT_TRUE(
      Log::contains("HandleRewardedAdFailedToShow event received with message: Video unplayable"));
  EXPECT_THAT(events.rewards, IsEmpty());
}

// One stored consent answer and the extras expected on every request; an empty answer means that
// the preference was never written.
struct ConsentCase {
  const char* name;
  std::optional<int> answer;
  std::map<std::string, std::string> extras;
};

class ZeAdmobConsentTest : public ZeAdmobControllerTest,
                           public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ZeAdmobConsentTest, EveryRequestAsksForNonPersonalisedAdsUnlessConsentWasGiven) {
  if (GetParam().answer) {
    // Written before the adapter is created, so that the interstitial loaded at start-up already
    // follows the answer.
    host.prefs().setInt("GDPR_Aceptado", *GetParam().answer);
  }
  createWithFallback("Admob");
  start();
  admob->mostrarBanner(0);
  admob->cargarIncentivado();
  admob->mostrarInterstitial(0);
  // The four are the interstitial from start-up, the banner, the rewarded ad, and the fresh
  // interstitial loaded when the first one is shown.
  ASSERT_EQ(sdk().requests().size(), 4U);
  for (const AdLoadRecord& request : sdk().requests()) {
    EXPECT_EQ(request.extras, GetParam().extras) << request.kind;
  }
}

// Only a missing answer or 1 leaves the extras empty. The Zero case shows that any other stored
// value tested, not just 2, asks for non-personalised ads through npa.
INSTANTIATE_TEST_SUITE_P(Answers, ZeAdmobConsentTest,
                         ::testing::Values(ConsentCase{"NotAnswered", std::nullopt, {}},
                                           ConsentCase{"Accepted", 1, {}},
                                           ConsentCase{"Rejected", 2, {{"npa", "1"}}},
                                           ConsentCase{"Zero", 0, {{"npa", "1"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZeAdmobControllerTest, AnAnswerGivenLaterChangesTheRequestsMadeAfterIt) {
  createWithFallback("Admob");
  start();
  host.prefs().setInt("GDPR_Aceptado", 2);
  admob->cargarIncentivado();
  // The start-up request was made before the answer and has no extras, while the latest one
  // carries npa, so the preference is read for each request and not kept from start-up.
  EXPECT_TRUE(sdk().requests().front().extras.empty());
  EXPECT_EQ(sdk().requests().back().extras.at("npa"), "1");
}

TEST_F(ZeAdmobControllerTest, OnlyTheFirstInstanceMakesItsObjectSurviveSceneLoads) {
  create({"Admob"});
  auto* second = GameObject::create("OtroAdmob")->addComponent<ZeAdmobController>();
  // A frame runs before the check so that the second component has had its start-up hooks called.
  host.step();
  EXPECT_TRUE(admob->gameObject().survivesSceneLoads());
  EXPECT_FALSE(second->gameObject().survivesSceneLoads());
}

}  // namespace
}  // namespace orb::test
