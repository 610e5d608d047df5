/*
 * Checks the page address direccionPara builds for each ad format: the link of a campaign's
 * resource, or a default page when the search yields none, followed by the tracking query. A test
 * creates the controller, feeds it a campaign reply through start and compares the result, mostly
 * as a whole string. The formats share one cursor, indiceCampanya, which a successful search moves
 * on, so the order of the calls within a test decides which campaign answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "houseads/ZeNuestraController.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using Formato = ZeNuestraController::Formato;

// The tracking query as the fixture's app, device and placement 0 of `placement` give it.
std::string query(const std::string& placement, int destino, const std::string& recurso,
                  const std::string& campanya) {
  // Expected addresses are compared as exact strings, so the order of the parameters matters. The
  // leading & is fixed because enviar_eventos=true comes before this part in every expected
  // address.
  return "&app_origen=12&version_app=3&app_destino=" + std::to_string(destino) +
         "&id_ubicacion=" + placement + "&id_recurso=" + recurso + "&id_campanya=" + campanya +
         "&idioma=es&pais=ES&plataforma=Android&id_dispositivo=disp-1";
}

// The id_ubicacion values expected for placement 0 of the three formats.
constexpr const char* kBanner = "PorDefecto-Banner-728x90px-1";
constexpr const char* kInter = "PorDefecto-Interstitial-720x1080px-1";
constexpr const char* kIncentivado = "PorDefecto-Incentivado-720x1080px-1";

class ZeNuestraControllerDireccionesTest : public HouseAdsTest {};

// An empty body with status 0 leaves no campaign list, so app_destino is -1 throughout. The
// interstitial and rewarded defaults share one resource and campaign id, while the banner has its
// own pair, bannerDefecto and defecto.
TEST_F(ZeNuestraControllerDireccionesTest, WithoutCampaignsEachFormatShowsItsDefaultPage) {
  create();
  start("", 0);
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            std::string(kPorDefecto) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, -1, "bannerDefecto", "defecto"));
  EXPECT_EQ(nuestra->direccionPara(Formato::Interstitial, 0),
            std::string(kPorDefecto) + "defaultInterAndroid.html?enviar_eventos=true" +
                query(kInter, -1, "interPorDefecto", "CampanyaPorDefecto"));
  EXPECT_EQ(nuestra->direccionPara(Formato::Incentivado, 0),
            std::string(kPorDefecto) + "defaultIncentivadoAndroid.html?enviar_eventos=true" +
                query(kIncentivado, -1, "interPorDefecto", "CampanyaPorDefecto"));
  // Falling back to a default page does not move the cursor.
  EXPECT_EQ(nuestra->indiceCampanya, 0);
}

// The joining sign depends on the resource's own link: promo.html has no query yet and gets ?,
// while promo.html?tema=azul already has one and gets &.
TEST_F(ZeNuestraControllerDireccionesTest, TheQueryJoinsWithQuestionMarkOrAmpersand) {
  create();
  start("[" +
        campanyaJson("c1", 5,
                     {{"r1", "https://casa.test/promo.html", "Banner"},
                      {"r2", "https://casa.test/promo.html?tema=azul", "Interstitial"}}) +
        "]");
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            "https://casa.test/promo.html?enviar_eventos=true" + query(kBanner, 5, "r1", "c1"));
  EXPECT_EQ(
      nuestra->direccionPara(Formato::Interstitial, 0),
      "https://casa.test/promo.html?tema=azul&enviar_eventos=true" + query(kInter, 5, "r2", "c1"));
}

// One cursor serves all formats, so a banner taken from A makes the interstitial search begin at
// B.
TEST_F(ZeNuestraControllerDireccionesTest, TheCursorWalksTheCampaignsForEveryFormat) {
  create();
  start("[" + campanyaJson("A", 1, {{"a", "https://casa.test/a.html", "Banner"}}) + "," +
        campanyaJson("B", 2, {{"b", "https://casa.test/b.html", "Interstitial"}}) + "]");
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            "https://casa.test/a.html?enviar_eventos=true" + query(kBanner, 1, "a", "A"));
  EXPECT_EQ(nuestra->indiceCampanya, 1);
  EXPECT_EQ(nuestra->direccionPara(Formato::Interstitial, 0),
            "https://casa.test/b.html?enviar_eventos=true" + query(kInter, 2, "b", "B"));
  // B is the last of the two campaigns, so stepping past it wraps the cursor from 2 to 0.
  EXPECT_EQ(nuestra->indiceCampanya, 0);
  // Banner from A again: B has none, so the search goes on past it and round to A.
  nuestra->indiceCampanya = 1;
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            "https://casa.test/a.html?enviar_eventos=true" + query(kBanner, 1, "a", "A"));
  // The cursor ends one past the campaign that answered, not one past where the search began: A is
  // slot 0, so it stands at 1 again.
  EXPECT_EQ(nuestra->indiceCampanya, 1);
}

// The third entry has no usable campaign and becomes an empty slot. Two successful calls take the
// cursor 0, 1, 2, and there it stays.
TEST_F(ZeNuestraControllerDireccionesTest, TheCursorStaysOnAnEmptySlotAndEveryFormatDefaults) {
  create();
  const Recurso todo[] = {{"b", "https://casa.test/b.html", "Banner"},
                          {"i", "https://casa.test/i.html", "Interstitial"},
                          {"r", "https://casa.test/r.html", "Incentivado"}};
  const std::vector<Recurso> recursos(std::begin(todo), std::end(todo));
  start("[" + campanyaJson("A", 1, recursos) + "," + campanyaJson("B", 2, recursos) +
        R"(,{"_id":"rota"}])");
  EXPECT_THAT(nuestra->direccionPara(Formato::Interstitial, 0),
              ::testing::HasSubstr("id_campanya=A"));
  EXPECT_THAT(nuestra->direccionPara(Formato::Banner, 0), ::testing::HasSubstr("id_campanya=B"));
  ASSERT_EQ(nuestra->indiceCampanya, 2);
  // A and B both hold every format, yet no call gets past the empty slot to reach them. Repeating
  // the round shows that a default answer leaves the cursor at 2.
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    EXPECT_THAT(nuestra->direccionPara(Formato::Banner, 0),
                ::testing::StartsWith(std::string(kPorDefecto) + "defaultBannerAndroid.html"));
    EXPECT_THAT(nuestra->direccionPara(Formato::Interstitial, 0),
                ::testing::StartsWith(std::string(kPorDefecto) + "defaultInterAndroid.html"));
    EXPECT_THAT(nuestra->direccionPara(Formato::Incentivado, 0),
                ::testing::StartsWith(std::string(kPorDefecto) + "defaultIncentivadoAndroid.html"));
    EXPECT_EQ(nuestra->indiceCampanya, 2);
  }
  // The slot at the cursor has no campaign to take an app from, so app_destino is -1.
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            std::string(kPorDefecto) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, -1, "bannerDefecto", "defecto"));
}

// The campaign has no banner, so the default page shows with the default resource and campaign
// ids, but app_destino is still 31, taken from the campaign under the cursor.
TEST_F(ZeNuestraControllerDireccionesTest, TheDefaultBannerReportsTheAppOfTheCampaignAtTheCursor) {
  create();
  start("[" + campanyaJson("A", 31, {{"i", "https://casa.test/i.html", "Interstitial"}}) + "]");
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 0),
            std::string(kPorDefecto) + "defaultBannerAndroid.html?enviar_eventos=true" +
                query(kBanner, 31, "bannerDefecto", "defecto"));
}

// Unlike the default banner, the default interstitial reports app_destino -1 even though the
// campaign at the cursor has app 31.
TEST_F(ZeNuestraControllerDireccionesTest, NoInterstitialInAnyCampaignShowsTheDefaultInterstitial) {
  create();
  start("[" + campanyaJson("A", 31, {{"b", "https://casa.test/b.html", "Banner"}}) + "]");
  controller->mostrarInter(0);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(), std::string(kPorDefecto) +
                               "defaultInterAndroid.html?enviar_eventos=true" +
                               query(kInter, -1, "interPorDefecto", "CampanyaPorDefecto"));
  EXPECT_TRUE(page()->visible());
}

// Placements 4 and -1 yield no placement data. The page is still chosen as usual and keeps
// enviar_eventos=true, but the whole tracking part after it is dropped, for campaign pages and
// default pages alike.
TEST_F(ZeNuestraControllerDireccionesTest, APlacementThatCannotBeReadLeavesTheQueryEmpty) {
  create();
  start("[" + campanyaJson("A", 31, {{"b", "https://casa.test/b.html", "Banner"}}) + "]");
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, 4),
            "https://casa.test/b.html?enviar_eventos=true");
  EXPECT_EQ(nuestra->direccionPara(Formato::Banner, -1),
            "https://casa.test/b.html?enviar_eventos=true");
  nuestra->mostrarInterstitial(4);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(),
            std::string(kPorDefecto) + "defaultInterAndroid.html?enviar_eventos=true");
  EXPECT_TRUE(page()->visible()) << "the display goes on";
  nuestra->clickCerrarInter();
  nuestra->mostrarIncentivado(4);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(),
            std::string(kPorDefecto) + "defaultIncentivadoAndroid.html?enviar_eventos=true");
  EXPECT_TRUE(page()->visible());
}

}  // namespace
}  // namespace orb::test
