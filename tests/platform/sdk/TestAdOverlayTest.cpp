#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "platform/sdk/SecondAdSdkStandIn.h"
#include "platform/sdk/ui/TestAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Closing = TestAdOverlay::Closing;

// gtest builds a new fixture for each test, so the host and the list of heard words start fresh
// every time. The parameterised suites derive from it to reuse the same helpers.
class TestAdOverlayTest : public ::testing::Test {
 protected:
  FirstAdSdkStandIn& first() { return host.firstAdSdk(); }
  SecondAdSdkStandIn& second() { return host.secondAdSdk(); }

  // A first-SDK ad of `format` loaded and shown, with what it tells its owner written down.
  void showFirst(FirstAdSdkStandIn::Format format) {
    if (format == FirstAdSdkStandIn::Format::Rewarded) {
      // The handle is local to this branch and is gone when the function returns. The tests still
      // expect its callbacks later, so the SDK has to keep a shown ad going without it.
      auto ad = first().createRewardedAd("rewarded-unit");
      ad->on.userEarnedReward = [this] { heard.push_back("reward"); };
      ad->on.closed = [this] { heard.push_back("closed"); };
      ad->load({});
      // A frame between load() and show() lets the load finish first; both branches keep this
      // order.
      host.step();
      ad->show();
    } else {
      auto ad = first().createInterstitial("inter-unit");
      ad->on.closed = [this] { heard.push_back("closed"); };
      // Wired for interstitials only, so a tap on a rewarded ad would leave no word in `heard`.
      ad->on.leavingApplication = [this] { heard.push_back("leaving"); };
      ad->load({});
      host.step();
      ad->show();
    }
    // Gives the overlay a frame to pick up the shown ad before the caller looks at the scene.
    host.step();
  }

  // A missing object counts as not shown, so false does not tell "never made" from "made but
  // inactive".
  static bool shown(const char* name) {
    GameObject* object = GameObject::find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  // A missing object gives "(none)" rather than an empty text, so a test that expects "" also
  // proves that the object is there.
  static std::string textOf(const char* name) {
    GameObject* object = GameObject::find(name);
    return object != nullptr ? object->getComponent<Text>()->text() : "(none)";
  }
  // Dereferences the lookup without a check, so the object must exist. The tests assert that the
  // ad screen is shown before they call this.
  static Button& closeButton() { return *GameObject::find("TestAdClose")->getComponent<Button>(); }
  // The rectangle is in screen pixels with y counted down from the top: on a 1080 high screen a
  // bottom banner 100 high has y = 980. The object must exist.
  static PixelRect rectOf(const char* name) {
    return UiLayout::frameOf(GameObject::find(name)->transform()).screenRect();
  }

  TestHost host;
  std::vector<std::string> heard;
};

TEST_F(TestAdOverlayTest, AnInterstitialIsDrawnAsATestAdAndItsCloseButtonClosesIt) {
  TestAdOverlay* overlay = TestAdOverlay::create(Closing::ByPlayer);
  EXPECT_FALSE(shown("TestAdScreen"));
  showFirst(FirstAdSdkStandIn::Format::Interstitial);
  ASSERT_TRUE(shown("TestAdScreen"));
  EXPECT_EQ(textOf("TestAdBadgeText"), "TEST AD");
  EXPECT_EQ(textOf("TestAdFormat"), "Interstitial");
  // The separator is written as its two UTF-8 bytes. The space after them also ends the hex
  // escape, which would otherwise take in any hex digits that followed.
  EXPECT_EQ(textOf("TestAdSource"), "First ad SDK \xC2\xB7 inter-unit");
  // An interstitial has no outcome line; a rewarded ad fills this text with "Ends as: ...".
  EXPECT_EQ(textOf("TestAdOutcome"), "");
  EXPECT_TRUE(closeButton().interactable()) << "an interstitial can be closed at once";
  EXPECT_EQ(overlay->secondsLeft(), 0);

  EXPECT_TRUE(closeButton().click());
  // The click is accepted at once, but the closing is looked for after a frame.
  host.step();
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_EQ(first().adOnScreen(), nullptr);
  EXPECT_FALSE(shown("TestAdScreen"));
}

TEST_F(TestAdOverlayTest, TheCloseButtonSitsInTheTopRightCornerOverTheWholeScreen) {
  TestAdOverlay::create(Closing::ByPlayer);
  showFirst(FirstAdSdkStandIn::Format::Interstitial);
  const PixelRect screen = rectOf("TestAdScreen");
  const PixelRect close = rectOf("TestAdClose");
  EXPECT_EQ(screen, (PixelRect{0, 0, 1920, 1080}));
  // The right edge is 24 pixels in from the screen's: 1920 - 24 = 1896, which with a width of 120
  // puts x at 1776.
  EXPECT_FLOAT_EQ(close.x + close.width, 1920 - 24);
  EXPECT_FLOAT_EQ(close.y, 24);
  EXPECT_FLOAT_EQ(close.width, 120);
}

struct ClosingCase {
  const char* name;
  Closing closing;
  // Whether the ad is still up 3 s after it was shown with a length of 2 s.
  bool onScreenAfterItsTime;
};

class TestAdOverlayClosingTest : public TestAdOverlayTest,
                                 public ::testing::WithParamInterface<ClosingCase> {};

// The same ad runs past its length in both modes. Under Timed it closes by itself and "closed" is
// heard; under ByPlayer it stays up, since nobody clicks here.
TEST_P(TestAdOverlayClosingTest, AnAdClosesItselfOnlyWhereNobodyCanCloseIt) {
  host.settings().set("sdk.first.closeAfterSeconds", "2");
  TestAdOverlay::create(GetParam().closing);
  showFirst(FirstAdSdkStandIn::Format::Interstitial);
  host.run(3);
  EXPECT_EQ(first().adOnScreen() != nullptr, GetParam().onScreenAfterItsTime);
  EXPECT_EQ(shown("TestAdScreen"), GetParam().onScreenAfterItsTime);
  // Nothing taps the ad, so "closed" is the one word that can arrive, and the list is empty
  // exactly while the ad is still up.
  EXPECT_EQ(heard.empty(), GetParam().onScreenAfterItsTime);
}

// The last argument turns the case's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, TestAdOverlayClosingTest,
                         ::testing::Values(ClosingCase{"Timed", Closing::Timed, false},
                                           ClosingCase{"ByPlayer", Closing::ByPlayer, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestAdOverlayTest, WithTheOverlayGoneAdsCloseThemselvesAgain) {
  host.settings().set("sdk.first.closeAfterSeconds", "1");
  TestAdOverlay* overlay = TestAdOverlay::create(Closing::ByPlayer);
  destroy(&overlay->gameObject());
  // A frame passes between destroying the overlay and showing the ad, so the ad starts with no
  // overlay to hold it open. It then has to close after its own 1 s, within the 2 s run below.
  host.step();
  showFirst(FirstAdSdkStandIn::Format::Interstitial);
  host.run(2);
  EXPECT_EQ(first().adOnScreen(), nullptr);
  EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(TestAdOverlayTest, ATapOnTheInterstitialIsAClick) {
  TestAdOverlay::create(Closing::ByPlayer);
  showFirst(FirstAdSdkStandIn::Format::Interstitial);
  // The ad screen as a whole is a button, apart from the close button, and clicking it stands for
  // tapping the ad.
  EXPECT_TRUE(GameObject::find("TestAdScreen")->getComponent<Button>()->click());
  host.step();
  EXPECT_THAT(heard, ElementsAre("leaving"));
  EXPECT_NE(first().adOnScreen(), nullptr) << "a click does not close the ad";
}

struct OutcomeCase {
  const char* name;
  ShowResult outcome;
  // The expected callbacks in order; a finished ad gives its reward before it reports closing.
  std::vector<std::string> heard;
};

class TestAdOverlayRewardedTest : public TestAdOverlayTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

// Follows one countdown of 3 s. It shows "3" at the start, "2" after 1.5 s because the remaining
// 1.5 s is rounded up, and reaches 0 after 3.1 s in all. Until then neither the button nor
// closeAd() ends the ad, and afterwards it still needs a click.
TEST_P(TestAdOverlayRewardedTest, ARewardedAdCountsDownThenClosesWithItsOutcome) {
  host.settings().set("sdk.first.closeAfterSeconds", "3");
  first().behaviour(FirstAdSdkStandIn::Format::Rewarded).outcome = GetParam().outcome;
  TestAdOverlay* overlay = TestAdOverlay::create(Closing::ByPlayer);
  showFirst(FirstAdSdkStandIn::Format::Rewarded);
  ASSERT_TRUE(shown("TestAdScreen"));
  EXPECT_EQ(textOf("TestAdFormat"), "Rewarded video");
  EXPECT_EQ(textOf("TestAdOutcome"), "Ends as: " + std::string(toString(GetParam().outcome)));
  EXPECT_EQ(textOf("TestAdCloseText"), "3");
  EXPECT_FALSE(closeButton().interactable());
  EXPECT_FALSE(closeButton().click()) << "locked while counting down";
  // The lock also holds for a direct call, not just for the button.
  EXPECT_FALSE(overlay->closeAd());

  host.run(1.5);
  EXPECT_EQ(textOf("TestAdCloseText"), "2");
  EXPECT_EQ(overlay->secondsLeft(), 2);
  host.run(1.6);
  EXPECT_EQ(overlay->secondsLeft(), 0);
  // The number gives way to a close sign, written as its UTF-8 bytes.
  EXPECT_EQ(textOf("TestAdCloseText"), "\xE2\x9C\x95");
  EXPECT_THAT(heard, IsEmpty()) << "it waits for the player after its countdown";
  EXPECT_TRUE(closeButton().click());
  host.step();
  EXPECT_EQ(heard, GetParam().heard);
  EXPECT_FALSE(shown("TestAdScreen"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TestAdOverlayRewardedTest,
    ::testing::Values(OutcomeCase{"Finished", ShowResult::Finished, {"reward", "closed"}},
                      OutcomeCase{"Skipped", ShowResult::Skipped, {"closed"}},
                      OutcomeCase{"Failed", ShowResult::Failed, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no length set, the overlay falls back to its own constant. One frame has already passed
// since show(), and the full number is still reported because part seconds are rounded up.
TEST_F(TestAdOverlayTest, ARewardedAdWithoutALengthRunsTheDefaultSeconds) {
  TestAdOverlay* overlay = TestAdOverlay::create(Closing::ByPlayer);
  showFirst(FirstAdSdkStandIn::Format::Rewarded);
  EXPECT_EQ(overlay->secondsLeft(), static_cast<int>(TestAdOverlay::kRewardedSeconds));
}

// Writes down the placements the second SDK reports finished, with how.
class FinishedListener : public SecondAdSdkListener {
 public:
  // Keeps a reference to the caller's list, which must therefore outlive the listener. The SDK is
  // handed shared ownership of the listener.
  explicit FinishedListener(std::vector<std::string>& heard) : heard_(heard) {}
  void onReady(const std::string&) override {}
  void onError(const std::string&) override {}
  void onStarted(const std::string&) override {}
  void onFinished(const std::string& p, ShowResult r) override {
    // Gives entries such as "video finished" or "rewardedVideo skipped".
    heard_.push_back(p + " " + std::string(toString(r)));
  }

 private:
  std::vector<std::string>& heard_;
};

TEST_F(TestAdOverlayTest, TheSecondSdksPlacementsAreDrawnAsTheirFormat) {
  host.settings().set("sdk.second.closeAfterSeconds", "1");
  // The outcome is set per placement: "video" is left alone and is reported as finished.
  second().behaviour("rewardedVideo").outcome = ShowResult::Skipped;
  TestAdOverlay* overlay = TestAdOverlay::create(Closing::ByPlayer);
  second().initialize("1234567", true);
  second().addListener(std::make_shared<FinishedListener>(heard));
  second().load("video");
  second().load("rewardedVideo");
  host.step(2);

  second().show("video");
  host.step();
  EXPECT_EQ(textOf("TestAdFormat"), "Interstitial");
  EXPECT_EQ(textOf("TestAdSource"), "Second ad SDK \xC2\xB7 video");
  // A length of 1 s is set for this SDK, yet the interstitial can be closed at once; the countdown
  // applies to the rewarded placement below.
  EXPECT_TRUE(overlay->closeAd());
  host.step(2);
  EXPECT_FALSE(shown("TestAdScreen"));

  second().show("rewardedVideo");
  host.step();
  EXPECT_EQ(textOf("TestAdFormat"), "Rewarded video");
  EXPECT_EQ(overlay->secondsLeft(), 1);
  // Just over the 1 s countdown, so closeAd() is no longer refused.
  host.run(1.1);
  EXPECT_TRUE(overlay->closeAd());
  host.step(2);
  EXPECT_THAT(heard, ElementsAre("video finished", "rewardedVideo skipped"));
}

TEST_F(TestAdOverlayTest, BannersStandAtTheirEdgeAtTheirSizeUntilTakenDown) {
  TestAdOverlay::create(Closing::ByPlayer);
  auto bottom =
      first().createBanner("banner-unit", AdSize::standardBanner(), BannerPosition::BottomCenter);
  bottom->load({});
  host.step(2);
  ASSERT_TRUE(shown("TestBannerFirst"));
  EXPECT_EQ(textOf("TestBannerFirstText"), "Test banner\nbanner-unit");
  // The banner is centred and stands on the bottom edge: x = (1920 - 640) / 2 = 640 and y = 1080 -
  // 100 = 980.
  EXPECT_EQ(rectOf("TestBannerFirst"), (PixelRect{640, 980, 640, 100}));

  auto top = first().createBanner("top-unit", {300, 60}, BannerPosition::TopCenter);
  top->load({});
  host.step(2);
  // Both banners use the same scene object, which shows the newer one while the older is still
  // loaded.
  EXPECT_EQ(textOf("TestBannerFirstText"), "Test banner\ntop-unit") << "the newest";
  // Sizes are doubled on this screen: 300 x 60 becomes 600 x 120, so x = (1920 - 600) / 2 = 660,
  // with y at 0 for the top edge.
  EXPECT_EQ(rectOf("TestBannerFirst"), (PixelRect{660, 0, 600, 120}));

  top->destroy();
  host.step();
  // Taking down the newer banner brings the older one back without another load.
  EXPECT_EQ(textOf("TestBannerFirstText"), "Test banner\nbanner-unit");
  bottom->destroy();
  host.step();
  EXPECT_FALSE(shown("TestBannerFirst"));
  EXPECT_FALSE(shown("TestBannerSecond"));
}

TEST_F(TestAdOverlayTest, ATapOnTheFirstSdksBannerIsAClick) {
  TestAdOverlay::create(Closing::ByPlayer);
  auto banner =
      first().createBanner("banner-unit", AdSize::standardBanner(), BannerPosition::BottomCenter);
  banner->on.opening = [this] { heard.push_back("opening"); };
  banner->load({});
  host.step(2);
  EXPECT_TRUE(GameObject::find("TestBannerFirst")->getComponent<Button>()->click());
  host.step();
  EXPECT_THAT(heard, ElementsAre("opening"));
}

TEST_F(TestAdOverlayTest, TheSecondSdksBannerShowsAndHidesWithIt) {
  TestAdOverlay::create(Closing::ByPlayer);
  second().initialize("1234567", true);
  second().setBannerPosition(BannerPosition::BottomCenter);
  SecondAdSdk::BannerLoadCallbacks callbacks;
  // The banner is shown from its own loaded callback, so the frames below have to cover the load,
  // the callback and the drawing.
  callbacks.loaded = [this] { second().showBanner("banner"); };
  second().loadBanner("banner", callbacks);
  host.step(3);
  ASSERT_TRUE(shown("TestBannerSecond"));
  EXPECT_EQ(textOf("TestBannerSecondText"), "Test banner\nbanner");
  EXPECT_EQ(rectOf("TestBannerSecond"), (PixelRect{640, 980, 640, 100}));
  second().hideBanner();
  host.step();
  EXPECT_FALSE(shown("TestBannerSecond"));
}

}  // namespace
}  // namespace orb::test
