/*
 * Follows the campaign list from request to parsed result: what the request address contains, when
 * it is sent, and which replies leave a list in campanyas. Most tests create the controller and
 * then call start with a body and status as the server's reply. An absent list and a list with
 * empty slots are different outcomes, and the tests keep them apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ZeNuestraControllerFeedTest : public HouseAdsTest {
 protected:
  // Counts by a fragment of the address, so that other requests made by the host, such as the one
  // for the app data, are left out.
  int campaignRequests() {
    const auto& requested = host.web().requested();
    return static_cast<int>(std::count_if(requested.begin(), requested.end(), [](const auto& url) {
      return url.find("get_campanas_cliente") != std::string::npos;
    }));
  }
};

TEST_F(ZeNuestraControllerFeedTest, IdentityComesFromTheNetworkAndThePolicyFolderSetting) {
  create();
  EXPECT_EQ(nuestra->red, "Nuestra");
  EXPECT_EQ(nuestra->nombrePublico, "Plovia");
  EXPECT_EQ(nuestra->linkPoliticas, "http://paginas.test/politicas/plovia_gdpr.html");
}

TEST_F(ZeNuestraControllerFeedTest, TheCampaignRequestIsSentOnceWithTheMediationsDataAndRead) {
  create();
  start("[" + campaignJson("c1", 5, {{"r1", "https://casa.test/a.html", "Banner"}}) + "]");
  EXPECT_THAT(host.web().requested(), Contains(kCampaignRequest));
  EXPECT_EQ(campaignRequests(), 1);
  ASSERT_TRUE(nuestra->campanyas.has_value());
  ASSERT_EQ(nuestra->campanyas->size(), 1U);
  EXPECT_EQ((*nuestra->campanyas)[0]->id, "c1");
  EXPECT_TRUE(Log::contains(std::string("aaa ZeNuestraController: Pidiendo campañas: ") +
                            kCampaignRequest));
  // Twenty further steps give a repeated request the chance to appear.
  host.step(20);
  EXPECT_EQ(campaignRequests(), 1) << "there is no second request in a run";
}

// Each category becomes its own categorias[]= parameter, in list order and not sorted: b stays
// ahead of a. The address is built anew on each call, so changing categories after start is
// enough.
TEST_F(ZeNuestraControllerFeedTest, CategoriesGoIntoTheAddressInOrderAndUnescaped) {
  create();
  start("[]");
  controller->categories = std::vector<std::string>{"juegos de mesa&cartas"};
  EXPECT_THAT(nuestra->campaignRequestAddress(),
              HasSubstr("&idioma=es&categorias[]=juegos de mesa&cartas&plataforma=Android"));
  controller->categories = std::vector<std::string>{"b", "a"};
  EXPECT_THAT(nuestra->campaignRequestAddress(),
              HasSubstr("&idioma=es&categorias[]=b&categorias[]=a&plataforma=Android"));
}

// Answers the app data by hand, since this case needs categories to be null. An empty list would
// still lead to a request.
TEST_F(ZeNuestraControllerFeedTest, WithoutACategoryListNoCampaignIsAskedFor) {
  create();
  host.answer(kAppData, 200,
              R"([{"tiempo_entre_inters":null,"categories":null,)"
              R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])");
  host.step(8);
  // Shows that the mediation did process the app data, so the zero below is not merely a request
  // that has yet to happen.
  ASSERT_TRUE(PubliController::manejadoresRedes.has_value());
  EXPECT_EQ(campaignRequests(), 0);
  EXPECT_FALSE(nuestra->campanyas.has_value());
}

// What the server may answer, and whether a campaign list comes of it.
struct Reply {
  const char* what;
  int status;
  std::string body;
  // Whether campanyas holds a value at all, which says nothing of its slots being usable.
  bool list;
};

class ZeNuestraControllerBadReplyTest : public ZeNuestraControllerFeedTest,
                                        public ::testing::WithParamInterface<Reply> {};

// Whatever the reply, the banner falls back to its default page. kGood carries just an
// interstitial, so it is the check on campanyas that tells a refused 500 from an accepted list.
TEST_P(ZeNuestraControllerBadReplyTest, AnUnusableReplyLeavesNoListAndTheDefaultPagesShow) {
  create();
  start(GetParam().body, GetParam().status);
  EXPECT_EQ(nuestra->campanyas.has_value(), GetParam().list);
  controller->cargarBanner(0);
  ASSERT_NE(page(), nullptr);
  EXPECT_THAT(page()->url(), HasSubstr("defaultBannerAndroid.html?enviar_eventos=true"));
}

const std::string kGood =
    campaignJson("c1", 5, {{"r1", "https://casa.test/a.html", "Interstitial"}});

// An empty array counts as no list, whereas an array with one malformed campaign gives a list
// whose slot is empty. Each what becomes part of a test name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, ZeNuestraControllerBadReplyTest,
    ::testing::Values(Reply{"NetworkFailure", 0, "", false},
                      Reply{"ServerError", 500, "[" + kGood + "]", false},
                      Reply{"EmptyBody", 200, "", false}, Reply{"EmptyArray", 200, "[]", false},
                      Reply{"NotAnArray", 200, "\"campañas\"", false},
                      Reply{"NotJson", 200, "<html>500</html>", false},
                      Reply{"OnlyAMalformedCampaign", 200, R"([{"recursos":[]}])", true}),
    [](const auto& info) { return std::string(info.param.what); });

// Reading stops at the first malformed entry: the list keeps its full size of 3, but slot 2 stays
// empty although its JSON is the same as that of slot 0.
TEST_F(ZeNuestraControllerFeedTest, AMalformedCampaignInTheMiddleKeepsTheOnesBeforeIt) {
  create();
  start("[" + kGood + R"(,{"_id":"rota"},)" + kGood + "]");
  ASSERT_TRUE(nuestra->campanyas.has_value());
  ASSERT_EQ(nuestra->campanyas->size(), 3U);
  EXPECT_TRUE((*nuestra->campanyas)[0]);
  EXPECT_FALSE((*nuestra->campanyas)[1]);
  EXPECT_FALSE((*nuestra->campanyas)[2]);
}

}  // namespace
}  // namespace orb::test
