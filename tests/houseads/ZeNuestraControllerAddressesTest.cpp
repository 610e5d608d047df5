/*
 * Checks which page address the house-ad network builds for a format and placement. pageAddressFor
 * searches the campaigns from the cursor indiceCampanya, takes a resource of the wanted format and
 * moves the cursor past the campaign that served it. If it finds none it falls back to a default
 * page, then adds the tracking query. The campaigns come from the JSON reply given to start(), so
 * start() has to run before an address is asked for, and the cursor carries over from one call to
 * the next whatever the format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "houseads/ZeNuestraController.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using Format = ZeNuestraController::Format;

// The tracking query as the fixture's app, device and placement 0 of `placement` give it.
std::string query(const std::string& placement, int targetApp, const std::string& resource,
                  const std::string& campaign) {
  // Begins with an ampersand because enviar_eventos=true comes before it in each address expected
  // here.
  return "&app_origen=12&version_app=3&app_destino=" + std::to_string(targetApp) +
         "&id_ubicacion=" + placement + "&id_recurso=" + resource + "&id_campanya=" + campaign +
         "&idioma=es&pais=ES&plataforma=Android&id_dispositivo=disp-1";
}

// The ids of placement 0 of each format, which the query reports as id_ubicacion.
constexpr const char* kBanner = "PorDefecto-Banner-728x90px-1";
constexpr const char* kInter = "PorDefecto-Interstitial-720x1080px-1";
constexpr const char* kRewarded = "PorDefecto-Incentivado-720x1080px-1";

class ZeNuestraControllerAddressesTest : public HouseAdsTest {};

// An empty reply means no campaigns. The target app is then -1, the cursor stays at 0, and the
// rewarded default reports the same resource and campaign names as the interstitial one.
TEST_F(ZeNuestraControllerAddressesTest, WithoutCampaignsEachFormatShowsItsDefaultPage) {
  create();
  start("", 0);
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            std::string(kDefaultPages) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, -1, "bannerDefecto", "defecto"));
  EXPECT_EQ(nuestra->pageAddressFor(Format::Interstitial, 0),
            std::string(kDefaultPages) + "defaultInterAndroid.html?enviar_eventos=true" +
                query(kInter, -1, "interPorDefecto", "CampanyaPorDefecto"));
  EXPECT_EQ(nuestra->pageAddressFor(Format::Rewarded, 0),
            std::string(kDefaultPages) + "defaultIncentivadoAndroid.html?enviar_eventos=true" +
                query(kRewarded, -1, "interPorDefecto", "CampanyaPorDefecto"));
  EXPECT_EQ(nuestra->indiceCampanya, 0);
}

TEST_F(ZeNuestraControllerAddressesTest, TheQueryJoinsWithQuestionMarkOrAmpersand) {
  create();
  start("[" +
        campaignJson("c1", 5,
                     {{"r1", "https://casa.test/promo.html", "Banner"},
                      {"r2", "https://casa.test/promo.html?tema=azul", "Interstitial"}}) +
        "]");
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            "https://casa.test/promo.html?enviar_eventos=true" + query(kBanner, 5, "r1", "c1"));
  // This address already has a query, so the tracking part is joined with an ampersand; the
  // banner's address above has none and gets a question mark. With a single campaign the cursor
  // wraps to 0 after each call, so both formats come from c1.
  EXPECT_EQ(
      nuestra->pageAddressFor(Format::Interstitial, 0),
      "https://casa.test/promo.html?tema=azul&enviar_eventos=true" + query(kInter, 5, "r2", "c1"));
}

TEST_F(ZeNuestraControllerAddressesTest, TheCursorWalksTheCampaignsForEveryFormat) {
  create();
  start("[" + campaignJson("A", 1, {{"a", "https://casa.test/a.html", "Banner"}}) + "," +
        campaignJson("B", 2, {{"b", "https://casa.test/b.html", "Interstitial"}}) + "]");
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            "https://casa.test/a.html?enviar_eventos=true" + query(kBanner, 1, "a", "A"));
  // The cursor is the serving index plus one, modulo the number of campaigns: A at 0 gives 1, then
  // B at 1 gives 2 % 2 = 0. Both formats move the same cursor.
  EXPECT_EQ(nuestra->indiceCampanya, 1);
  EXPECT_EQ(nuestra->pageAddressFor(Format::Interstitial, 0),
            "https://casa.test/b.html?enviar_eventos=true" + query(kInter, 2, "b", "B"));
  EXPECT_EQ(nuestra->indiceCampanya, 0);
  // Banner from A again: B has none, so the search goes on past it and round to A.
  nuestra->indiceCampanya = 1;
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            "https://casa.test/a.html?enviar_eventos=true" + query(kBanner, 1, "a", "A"));
  // It follows the campaign that served, not the one where the search began. A is at 0, so the
  // cursor becomes 1; counted from the start at 1 it would have been 0.
  EXPECT_EQ(nuestra->indiceCampanya, 1);
}

TEST_F(ZeNuestraControllerAddressesTest, TheCursorStaysOnAnEmptySlotAndEveryFormatDefaults) {
  create();
  const ResourceSpec all[] = {{"b", "https://casa.test/b.html", "Banner"},
                              {"i", "https://casa.test/i.html", "Interstitial"},
                              {"r", "https://casa.test/r.html", "Incentivado"}};
  const std::vector<ResourceSpec> resources(std::begin(all), std::end(all));
  // The third entry has nothing but an id and leaves an empty slot at index 2. The slot still
  // counts in the length, so after B at index 1 the cursor goes to 2 instead of wrapping to A.
  start("[" + campaignJson("A", 1, resources) + "," + campaignJson("B", 2, resources) +
        R"(,{"_id":"rota"}])");
  EXPECT_THAT(nuestra->pageAddressFor(Format::Interstitial, 0),
              ::testing::HasSubstr("id_campanya=A"));
  EXPECT_THAT(nuestra->pageAddressFor(Format::Banner, 0), ::testing::HasSubstr("id_campanya=B"));
  ASSERT_EQ(nuestra->indiceCampanya, 2);
  // Several rounds, to show that the cursor does not creep on. A search that begins on the empty
  // slot ends there, although A and B have resources of all three formats.
  for (int round = 0; round < 3; ++round) {
    EXPECT_THAT(nuestra->pageAddressFor(Format::Banner, 0),
                ::testing::StartsWith(std::string(kDefaultPages) + "defaultBannerAndroid.html"));
    EXPECT_THAT(nuestra->pageAddressFor(Format::Interstitial, 0),
                ::testing::StartsWith(std::string(kDefaultPages) + "defaultInterAndroid.html"));
    EXPECT_THAT(
        nuestra->pageAddressFor(Format::Rewarded, 0),
        ::testing::StartsWith(std::string(kDefaultPages) + "defaultIncentivadoAndroid.html"));
    EXPECT_EQ(nuestra->indiceCampanya, 2);
  }
  // An empty slot has no app to report, so the default banner gives -1.
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            std::string(kDefaultPages) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, -1, "bannerDefecto", "defecto"));
}

TEST_F(ZeNuestraControllerAddressesTest, TheDefaultBannerReportsTheAppOfTheCampaignAtTheCursor) {
  create();
  // The campaign has no banner, so the default page is shown, but app_destino is the campaign's 31
  // and not -1. The resource and campaign names remain the default ones.
  start("[" + campaignJson("A", 31, {{"i", "https://casa.test/i.html", "Interstitial"}}) + "]");
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 0),
            std::string(kDefaultPages) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, 31, "bannerDefecto", "defecto"));
}

TEST_F(ZeNuestraControllerAddressesTest, NoInterstitialInAnyCampaignShowsTheDefaultInterstitial) {
  create();
  start("[" + campaignJson("A", 31, {{"b", "https://casa.test/b.html", "Banner"}}) + "]");
  controller->mostrarInter(0);
  ASSERT_NE(page(), nullptr);
  // Unlike the default banner, the default interstitial reports -1 even though the campaign at the
  // cursor has app 31.
  EXPECT_EQ(page()->url(), std::string(kDefaultPages) +
                               "defaultInterAndroid.html?enviar_eventos=true" +
                               query(kInter, -1, "interPorDefecto", "CampanyaPorDefecto"));
  EXPECT_TRUE(page()->visible());
}

TEST_F(ZeNuestraControllerAddressesTest, APlacementThatCannotBeReadLeavesTheQueryEmpty) {
  create();
  start("[" + campaignJson("A", 31, {{"b", "https://casa.test/b.html", "Banner"}}) + "]");
  // Index 4 lies past the placements and -1 before them. The whole tracking part is dropped, app
  // and device included, and only enviar_eventos=true is left; the campaign's page is still
  // chosen.
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, 4),
            "https://casa.test/b.html?enviar_eventos=true");
  EXPECT_EQ(nuestra->pageAddressFor(Format::Banner, -1),
            "https://casa.test/b.html?enviar_eventos=true");
  // Called on the network itself rather than through the controller, so that the bad index reaches
  // it. A default page is built without its tracking part in the same way.
  nuestra->mostrarInterstitial(4);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(),
            std::string(kDefaultPages) + "defaultInterAndroid.html?enviar_eventos=true");
  EXPECT_TRUE(page()->visible()) << "the display goes on";
  nuestra->clickCerrarInter();
  nuestra->mostrarIncentivado(4);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(),
            std::string(kDefaultPages) + "defaultIncentivadoAndroid.html?enviar_eventos=true");
  EXPECT_TRUE(page()->visible());
}

}  // namespace
}  // namespace orb::test
