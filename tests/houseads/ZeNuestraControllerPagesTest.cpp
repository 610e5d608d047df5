/*
 * Drives the pages the adapter opens, from showing to closing, and checks the notices, frames and
 * live pages left behind. Interstitials and plain addresses share frame 0, banners use frame 1 and
 * rewarded pages frame 2. Time comes from the test's clock, and a change to it takes effect on the
 * countdown at the next host.step, so each clock assignment is followed by a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ZeNuestraControllerPagesTest : public HouseAdsTest {
 protected:
  // Gives every format a campaign page of its own: i.html for the interstitial, b.html for the
  // banner and r.html for the rewarded page.
  void startWithCampaign() { startWithEveryFormat("<html>promo</html>"); }
  bool press(const Ref<GameObject>& button) { return button->getComponent<Button>()->click(); }
};

TEST_F(ZeNuestraControllerPagesTest, AnInterstitialOpensItsFrameAndItsCloseButtonEndsIt) {
  create();
  startWithCampaign();
  controller->mostrarInter(0);
  EXPECT_THAT(events.opened, ElementsAre("Nuestra"));
  ASSERT_NE(page(), nullptr);
  EXPECT_THAT(page()->url(), StartsWith("https://casa.test/i.html?enviar_eventos=true"));
  EXPECT_TRUE(page()->visible());
  EXPECT_TRUE(frame(0).activeSelf());
  // Loading takes steps of the host. Once loaded, the page runs a script that posts its user agent
  // back, and the log line checked below shows that the message arrived.
  host.step(3);
  EXPECT_EQ(page()->loadState(), WebViewPageStandIn::LoadState::Loaded);
  EXPECT_THAT(page()->scripts(),
              ElementsAre("orbwright.postMessage('ua=' + navigator.userAgent);"));
  EXPECT_TRUE(Log::contains(std::string("ua=") + WebViewStandIn::kDefaultUserAgent));

  ASSERT_TRUE(press(nuestra->botonCerrarInterstitial));
  EXPECT_THAT(events.closed, ElementsAre("Nuestra"));
  EXPECT_EQ(livePages(), 0U);
  EXPECT_FALSE(frame(0).activeSelf());
  // With the page already gone, a second close must not add another closed notice.
  nuestra->clickCerrarInter();
  EXPECT_THAT(events.closed, ElementsAre("Nuestra")) << "nothing open, nothing to report";
}

// The first page is closed as if by its own button, so it sends its closed notice, and one live
// page remains.
TEST_F(ZeNuestraControllerPagesTest, ASecondInterstitialClosesTheFirstBeforeShowing) {
  create();
  startWithCampaign();
  controller->mostrarInter(0);
  nuestra->mostrarInterstitial(0);
  EXPECT_THAT(events.opened, ElementsAre("Nuestra", "Nuestra"));
  EXPECT_THAT(events.closed, ElementsAre("Nuestra"));
  EXPECT_EQ(livePages(), 1U);
}

// A plain address gets no tracking query, though its space is escaped as %20. It sends no opened
// notice, yet closing it does send a closed one, because it goes through the interstitial's close.
TEST_F(ZeNuestraControllerPagesTest, AnAddressShownFullScreenIsLoadedAsItIsAndReportsItsClose) {
  create();
  start("", 0);
  nuestra->mostrarURL("https://paginas.test/politicas/orbwright privacy.html");
  EXPECT_THAT(events.opened, IsEmpty());
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(), "https://paginas.test/politicas/orbwright%20privacy.html");
  EXPECT_TRUE(frame(0).activeSelf());
  nuestra->clickCerrarInter();
  EXPECT_THAT(events.closed, ElementsAre("Nuestra"));
}

TEST_F(ZeNuestraControllerPagesTest, TheBannerHidesWithoutClosingAndTheNextOneReplacesIt) {
  create();
  startWithCampaign();
  controller->cargarBanner(0);
  // Keeping a reference to the first page allows asking about its state after it is hidden and
  // compared with its successor.
  const auto first = page();
  ASSERT_NE(first, nullptr);
  EXPECT_THAT(first->url(), StartsWith("https://casa.test/b.html?enviar_eventos=true"));
  EXPECT_TRUE(first->visible());
  nuestra->ocultarBanner();
  EXPECT_FALSE(first->visible());
  // Hiding keeps the page alive and only takes it and its frame out of view; the next load still
  // makes a new page.
  EXPECT_FALSE(first->destroyed());
  EXPECT_FALSE(frame(1).activeSelf());
  controller->cargarBanner(0);
  EXPECT_NE(page(), first);
  EXPECT_TRUE(page()->visible());
  EXPECT_THAT(events.opened, IsEmpty()) << "banners send no notice";
}

TEST_F(ZeNuestraControllerPagesTest, ARewardedPageIsAlwaysReadyAndReportsLoadedAtOnce) {
  create();
  start("", 0);
  EXPECT_TRUE(nuestra->isIncentivadoListo(0));
  controller->cargarIncentivado();
  EXPECT_THAT(events.loaded, ElementsAre("Nuestra"));
}

// The lock ends at the time shown plus 15, in whole seconds. The countdown reads 15, then 5 at ten
// seconds, then 0 at fifteen, and the lock lifts once the clock has gone beyond that end, here at
// sixteen.
TEST_F(ZeNuestraControllerPagesTest, TheRewardedCloseIsLockedFor15SecondsThenGrantsOnce) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  ASSERT_TRUE(nuestra->isIncentivadoOpen());
  EXPECT_THAT(page()->url(), StartsWith("https://casa.test/r.html?enviar_eventos=true"));
  EXPECT_TRUE(frame(2).activeSelf());
  EXPECT_TRUE(nuestra->contador->activeSelf());
  EXPECT_EQ(nuestra->incentivadoBloqueadoHasta, static_cast<std::int64_t>(shown) + 15);
  EXPECT_TRUE(
      Log::contains("aaa: empezando=> " + std::to_string(static_cast<std::int64_t>(shown) + 15)));
  host.step();
  EXPECT_EQ(nuestra->contadorIncentivadoTexto->text(), "15");

  clock = shown + 10;
  host.step();
  EXPECT_EQ(nuestra->contadorIncentivadoTexto->text(), "5");
  press(nuestra->botonCerrarIncentivado);
  EXPECT_TRUE(nuestra->isIncentivadoOpen()) << "a press while locked does nothing";
  EXPECT_THAT(events.rewards, IsEmpty());

  clock = shown + 15;
  host.step();
  EXPECT_EQ(nuestra->contadorIncentivadoTexto->text(), "0");
  EXPECT_TRUE(nuestra->contador->activeSelf());
  // Calls the handler directly, so it is the lock itself that refuses and not just the button.
  nuestra->clickCerrarIncentivado();
  EXPECT_THAT(events.rewards, IsEmpty()) << "still locked while showing 0";

  clock = shown + 16;
  host.step();
  EXPECT_FALSE(nuestra->contador->activeSelf());
  // Zero stands for no lock.
  EXPECT_EQ(nuestra->incentivadoBloqueadoHasta, 0);
  EXPECT_TRUE(Log::contains("aaa: TIEMPO!!!! "));
  EXPECT_TRUE(Log::contains("aaa: descontando=> 5"));
  // Three closes in a row: the first grants the reward and ends the page, and the others find
  // nothing open.
  press(nuestra->botonCerrarIncentivado);
  press(nuestra->botonCerrarIncentivado);
  nuestra->clickCerrarIncentivado();
  EXPECT_THAT(events.rewards, ElementsAre("Nuestra"));
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_FALSE(frame(2).activeSelf());
  EXPECT_EQ(livePages(), 0U);
}

// A policy page lies over a locked rewarded page. The first Escape closes the policy page and
// leaves the rewarded one open with no reward.
TEST_F(ZeNuestraControllerPagesTest, TheBackKeyClosesTheInterstitialButNotALockedRewardedPage) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  nuestra->mostrarURL("https://paginas.test/politicas/plovia_gdpr.html");
  host.input().queueKeyDown(Key::Escape);
  host.step();
  EXPECT_THAT(events.closed, ElementsAre("Nuestra"));
  EXPECT_TRUE(nuestra->isIncentivadoOpen());
  EXPECT_THAT(events.rewards, IsEmpty());

  // This step lifts the lock before the key is used again. The key must then go up, with a step in
  // between, for the second Escape to count as a new press.
  clock = shown + 16;
  host.step();
  host.input().queueKeyUp(Key::Escape);
  host.step();
  host.input().queueKeyDown(Key::Escape);
  host.step();
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_THAT(events.rewards, ElementsAre("Nuestra"));
}

// The first page is past its lock and could have been closed for a reward, but being replaced is
// not a close, so it earns nothing.
TEST_F(ZeNuestraControllerPagesTest, ASecondRewardedPageReplacesTheFirstWithoutItsReward) {
  create();
  startWithCampaign();
  const double shown = clock;
  controller->mostrarIncentivado(0);
  const auto first = page();
  clock = shown + 20;
  host.step();
  ASSERT_EQ(nuestra->incentivadoBloqueadoHasta, 0);
  controller->mostrarIncentivado(0);
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(livePages(), 1U);
  EXPECT_THAT(events.rewards, IsEmpty());
  // The second page is shown at 20 and locked for 15 seconds, hence 35. At 36 it can be closed,
  // and two closes still give one reward.
  EXPECT_EQ(nuestra->incentivadoBloqueadoHasta, static_cast<std::int64_t>(shown) + 35)
      << "the new page is locked afresh";
  clock = shown + 36;
  host.step();
  nuestra->clickCerrarIncentivado();
  nuestra->clickCerrarIncentivado();
  EXPECT_THAT(events.rewards, ElementsAre("Nuestra"));
}

// The file and javascript addresses are dropped, and so is a web address containing a space, which
// is not escaped here as mostrarURL does. The static call reaches the same device as the member
// one.
TEST_F(ZeNuestraControllerPagesTest, TheSystemBrowserGetsWebAndStoreAddressesOnly) {
  create();
  nuestra->linkDirectoAURL("https://casa.test/tienda");
  ZeNuestraController::linkDIrectoAURLEstatico("market://details?id=com.plovia.tumbleway");
  nuestra->linkDirectoAURL("file:///etc/passwd");
  nuestra->linkDirectoAURL("javascript:alert(1)");
  nuestra->linkDirectoAURL("https://casa.test/a b");
  EXPECT_THAT(host.device().openedUrls(),
              ElementsAre("https://casa.test/tienda", "market://details?id=com.plovia.tumbleway"));
}

}  // namespace
}  // namespace orb::test
