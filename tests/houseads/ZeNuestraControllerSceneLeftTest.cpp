#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPolicyPage = "https://paginas.test/politicas/plovia_gdpr.html";

// A page shown in the scene that is then left, and how the adapter closes it.
struct SceneLeftCase {
  const char* name;
  std::function<void(ZeNuestraController&)> show;
  std::size_t frame;
  // Seconds the page stays up before the load; a rewarded page unlocks after 15.
  double shownFor;
  bool pageDestroyed;
  std::vector<std::string> closed;
  std::vector<std::string> rewards;
};

void PrintTo(const SceneLeftCase& c, std::ostream* os) {
  *os << c.name;
}

// The adapter alone reacts to the load: the mediation has not set up its networks, so its own
// scene handler does nothing yet.
class ZeNuestraControllerSceneLeftTest : public HouseAdsTest,
                                         public ::testing::WithParamInterface<SceneLeftCase> {};

TEST_P(ZeNuestraControllerSceneLeftTest, APageOfTheSceneLeftIsClosedAsItsOwnCloseWould) {
  const SceneLeftCase& c = GetParam();
  create();
  host.step();
  const double shown = clock;
  c.show(*nuestra);
  const std::shared_ptr<WebViewPageStandIn> shownPage = page();
  ASSERT_NE(shownPage, nullptr);
  ASSERT_TRUE(shownPage->visible());
  clock = shown + c.shownFor;
  host.step();

  ASSERT_FALSE(PubliController::manejadoresRedes.has_value()) << "the mediation would act too";
  host.loadScene("Menu");
  EXPECT_EQ(shownPage->destroyed(), c.pageDestroyed);
  EXPECT_FALSE(shownPage->visible());
  EXPECT_FALSE(frame(c.frame).activeSelf());
  EXPECT_EQ(events.closed, c.closed);
  EXPECT_EQ(events.rewards, c.rewards);
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_FALSE(nuestra->contador->activeSelf());
  EXPECT_EQ(nuestra->incentivadoBloqueadoHasta, 0);

  // A rewarded page left while locked earns nothing when its lock would have lifted.
  clock = shown + 30;
  host.step();
  EXPECT_EQ(events.rewards, c.rewards);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, ZeNuestraControllerSceneLeftTest,
    ::testing::Values(
        SceneLeftCase{"Interstitial",
                      [](ZeNuestraController& n) { n.mostrarInterstitial(0); },
                      0,
                      1,
                      true,
                      {"Nuestra"},
                      {}},
        SceneLeftCase{"PolicyPage",
                      [](ZeNuestraController& n) { n.mostrarURL(kPolicyPage); },
                      0,
                      1,
                      true,
                      {"Nuestra"},
                      {}},
        SceneLeftCase{"LockedRewarded",
                      [](ZeNuestraController& n) { n.mostrarIncentivado(0); },
                      2,
                      10,
                      true,
                      {},
                      {}},
        SceneLeftCase{"UnlockedRewarded",
                      [](ZeNuestraController& n) { n.mostrarIncentivado(0); },
                      2,
                      16,
                      true,
                      {},
                      {"Nuestra"}},
        SceneLeftCase{
            "Banner", [](ZeNuestraController& n) { n.mostrarBanner(0); }, 1, 1, true, {}, {}}),
    [](const ::testing::TestParamInfo<SceneLeftCase>& info) { return info.param.name; });

// The mediation shows a banner and an interstitial for the scene it has just loaded; those are
// the new scene's pages and stay, while the ones of the scene left go.
class ZeNuestraControllerSceneLoadTest : public HouseAdsTest {};

TEST_F(ZeNuestraControllerSceneLoadTest, PagesTheMediationOpensForTheNewSceneStay) {
  create();
  start("", 0);
  ZeNuestraController& nuestra = *this->nuestra;
  nuestra.mostrarInterstitial(0);
  nuestra.mostrarBanner(0);
  const std::shared_ptr<orb::WebViewPage> oldInterstitial = nuestra.webViewInter;
  const std::shared_ptr<orb::WebViewPage> oldBanner = nuestra.webViewBanner;
  ASSERT_THAT(events.opened, ElementsAre("Nuestra"));

  host.loadScene("Main");
  EXPECT_TRUE(oldInterstitial->destroyed());
  EXPECT_FALSE(oldBanner->visible());
  EXPECT_TRUE(oldBanner->destroyed());
  EXPECT_THAT(events.opened, ElementsAre("Nuestra", "Nuestra"))
      << "the mediation asked for an interstitial on the load";
  EXPECT_THAT(events.closed, ElementsAre("Nuestra")) << "only the old one closed";
  ASSERT_NE(nuestra.webViewInter, nullptr);
  EXPECT_NE(nuestra.webViewInter, oldInterstitial);
  EXPECT_FALSE(nuestra.webViewInter->destroyed());
  EXPECT_TRUE(nuestra.webViewInter->visible());
  EXPECT_TRUE(frame(0).activeSelf());
  ASSERT_NE(nuestra.webViewBanner, nullptr);
  EXPECT_NE(nuestra.webViewBanner, oldBanner);
  EXPECT_TRUE(nuestra.webViewBanner->visible());
  EXPECT_THAT(events.rewards, IsEmpty());
}

}  // namespace
}  // namespace orb::test
