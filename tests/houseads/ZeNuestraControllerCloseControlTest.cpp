/*
 * Checks what happens when a house-ad page sends messages to the game, above all "close". For an
 * interstitial or a policy page, "close" ends the display as the close button does. For a rewarded
 * page it counts only once the game's own lock has lifted, and a request made earlier is kept
 * until then. Banners ignore it, and so does a page that is no longer the one on show. The tests
 * drive the lock by setting clock and then running a frame, because the lock is lifted during a
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Service.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The house ads with one campaign of every format; the pages are answered by the web server.
class ZeNuestraControllerCloseControlTest : public HouseAdsTest {
 protected:
  void startWithCampaign() {
    startWithEveryFormat("<html><body class=\"full\">promo</body></html>");
  }
  // The page says `message`, and the frame after it arrives has run.
  void say(const std::shared_ptr<WebViewPageStandIn>& on, const std::string& message) {
    on->sendMessage(message);
    host.step(2);
  }
};

// A full-screen page that the interstitial frame holds, and what its close control ends.
struct FramePageCase {
  const char* name;
  bool policyPage;  // shown by mostrarURL rather than as an interstitial
};

// GoogleTest prints a failing case through this, by name instead of as raw bytes.
void PrintTo(const FramePageCase& c, std::ostream* os) {
  *os << c.name;
}

class ZeNuestraControllerFramePageTest : public ZeNuestraControllerCloseControlTest,
                                         public ::testing::WithParamInterface<FramePageCase> {
 protected:
  // Both ways put their page into the same frame and the same webViewInter, so one set of checks
  // serves for both.
  void show() {
    if (GetParam().policyPage) {
      nuestra->mostrarURL("https://paginas.test/politicas/plovia_gdpr.html");
    } else {
      controller->mostrarInter(0);
    }
  }
};

TEST_P(ZeNuestraControllerFramePageTest, ItsCloseControlClosesTheFrameAsTheCloseButtonDoes) {
  create();
  startWithCampaign();
  show();
  // Held here because closing drops the adapter's own reference, and destroyed() is asked
  // afterwards.
  const auto shown = page();
  ASSERT_NE(shown, nullptr);
  say(shown, "close");
  EXPECT_TRUE(shown->destroyed());
  EXPECT_EQ(nuestra->webViewInter, nullptr);
  EXPECT_THAT(events.closed, ElementsAre("Nuestra"));
  EXPECT_FALSE(frame(0).activeSelf());
  EXPECT_EQ(livePages(), 0U);
}

TEST_P(ZeNuestraControllerFramePageTest, ItsOtherMessagesLeaveItOpen) {
  create();
  startWithCampaign();
  show();
  const auto shown = page();
  ASSERT_NE(shown, nullptr);
  // The last two show that the match is exact: neither a capital letter nor a trailing space is
  // accepted.
  for (const char* message : {"ready:i", "click:A:i:Orbwright-1", "unlocked", "Close", "close "}) {
    say(shown, message);
  }
  EXPECT_FALSE(shown->destroyed());
  EXPECT_THAT(events.closed, IsEmpty());
  EXPECT_TRUE(frame(0).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pages, ZeNuestraControllerFramePageTest,
                         ::testing::Values(FramePageCase{"Interstitial", false},
                                           FramePageCase{"PolicyPage", true}),
                         [](const ::testing::TestParamInfo<FramePageCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ZeNuestraControllerCloseControlTest, TheBannerIsNotClosedByAPageThatSaysClose) {
  create();
  startWithCampaign();
  controller->cargarBanner(0);
  const auto banner = page();
  ASSERT_NE(banner, nullptr);
  say(banner, "close");
  EXPECT_FALSE(banner->destroyed());
  EXPECT_TRUE(banner->visible());
  EXPECT_THAT(events.closed, IsEmpty());
}

TEST_F(ZeNuestraControllerCloseControlTest, AnEarlierPagesCloseDoesNotEndTheOneShowingNow) {
  create();
  startWithCampaign();
  controller->cargarBanner(0);
  const auto banner = page();
  controller->mostrarInter(0);
  const auto inter = page();
  ASSERT_NE(banner, inter);
  // Loads the banner again while the interstitial is up. The message then comes from the earlier
  // banner page and must be judged by its sender, not by whichever page is showing.
  controller->cargarBanner(0);
  say(banner, "close");
  EXPECT_FALSE(inter->destroyed()) << "the hidden banner's close is not the interstitial's";
  EXPECT_THAT(events.closed, IsEmpty());
}

TEST_F(ZeNuestraControllerCloseControlTest, AnUnlockedRewardedPageClosesAtOnceWithItsReward) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  const auto rewarded = page();
  clock = shown + 16;
  host.step();
  // Zero means that no lock is running. At 15 seconds the lock still holds and at 16 it has
  // lifted, as the next test shows.
  ASSERT_EQ(nuestra->incentivadoBloqueadoHasta, 0);
  say(rewarded, "unlocked");
  EXPECT_FALSE(rewarded->destroyed()) << "the game's own lock is what unlocks";
  say(rewarded, "close");
  EXPECT_TRUE(rewarded->destroyed());
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_FALSE(frame(2).activeSelf());
  EXPECT_THAT(events.rewards, ElementsAre("Nuestra"));
}

TEST_F(ZeNuestraControllerCloseControlTest, ARewardedCloseAskedWhileLockedWaitsForTheLockToLift) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  const auto rewarded = page();
  // The page's clock starts when it has loaded, so it may unlock a little before the game's.
  clock = shown + 15;
  // Sent while the game's lock still holds: the page stays open and no reward is given yet, but
  // the request is remembered.
  say(rewarded, "close");
  EXPECT_TRUE(nuestra->isIncentivadoOpen());
  EXPECT_THAT(events.rewards, IsEmpty());

  clock = shown + 16;
  // No second message is sent. The frame that lifts the lock also carries out the remembered
  // close, and the reward comes exactly once.
  host.step();
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_TRUE(rewarded->destroyed());
  EXPECT_THAT(events.rewards, ElementsAre("Nuestra"));
  EXPECT_EQ(livePages(), 0U);
}

TEST_F(ZeNuestraControllerCloseControlTest,
       AReplacedRewardedPageForgetsTheCloseItsForerunnerAsked) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  say(page(), "close");
  clock = shown + 5;
  // The second page starts a lock of its own at 5 seconds, so it has lifted by 5 + 16 = 21.
  controller->mostrarIncentivado(0);
  const auto second = page();
  clock = shown + 21;
  host.step();
  ASSERT_EQ(nuestra->incentivadoBloqueadoHasta, 0) << "the second page's lock has lifted";
  // Had the first page's request been carried over, the lifting of the lock would have closed this
  // page at second 21 and paid a reward nobody asked for.
  EXPECT_FALSE(second->destroyed()) << "the lock lifting alone closes nothing";
  EXPECT_THAT(events.rewards, IsEmpty());
}

TEST_F(ZeNuestraControllerCloseControlTest, APageOutlivingItsAdapterIgnoresItsClose) {
  create();
  startWithCampaign();
  controller->mostrarInter(0);
  // This extra reference keeps the page alive after its adapter is gone, so that it can still send
  // a message.
  const std::shared_ptr<WebViewPage> kept = nuestra->webViewInter;
  const auto shown = page();
  orb::destroy(&nuestra->gameObject());
  host.step();
  // The handler must notice that the adapter no longer exists. Nothing is closed and no notice
  // goes out.
  say(shown, "close");
  EXPECT_FALSE(shown->destroyed());
  EXPECT_THAT(events.closed, IsEmpty());
}

TEST_F(ZeNuestraControllerCloseControlTest, TheCloseButtonsFillTheStripAboveTheFullScreenPages) {
  ScreenFixed screen({1080, 1920});
  // Installed before create(), so that the scene and the page margins are worked out for this
  // screen of 1080 by 1920.
  ScopedService<Screen> installed(screen);
  create();
  startWithCampaign();
  controller->mostrarInter(0);
  // The interstitial's top margin is the measure for both buttons; the rewarded page's own margin
  // is not read.
  const int pageTop = page()->margins().top;
  controller->mostrarIncentivado(0);
  for (const Ref<GameObject>& button :
       {nuestra->botonCerrarInterstitial, nuestra->botonCerrarIncentivado}) {
    const PixelRect drawn = UiLayout::frameOf(button->transform()).screenRect();
    EXPECT_NEAR(drawn.x, 0, 1) << button->name() << ": at the left edge";
    EXPECT_NEAR(drawn.y, 0, 1) << button->name() << ": at the top edge";
    EXPECT_NEAR(drawn.y + drawn.height, pageTop, 1) << button->name() << ": down to the page";
    // The width equals the strip's height, so the button is a square in the top left corner, give
    // or take a pixel of rounding.
    EXPECT_NEAR(drawn.width, pageTop, 1) << button->name();
  }
}

}  // namespace
}  // namespace orb::test
