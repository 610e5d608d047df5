/*
 * Checks how a parsed campaign reply becomes a list of slots. A reply without campaigns gives no
 * list at all, while a campaign that can't be used leaves an empty slot in a list that keeps its
 * length. Resources are read by GetRecursosFromJson and also sorted by format. The helpers build
 * the reply text, so a test can vary a single part of it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/json/Json.h"

namespace {

using CampaignSlots = ZeNuestraController::CampaignSlots;

// Text that is not valid JSON takes the same path as a real reply, so the parser's result for it
// is covered too.
std::optional<CampaignSlots> leer(const std::string& texto) {
  return ZeNuestraController::GetCampanyasFromJson(orb::Json::parse(texto));
}

// A bare member without outer braces, to be spliced into an object. Its one resource is enough to
// make a campaign usable.
constexpr const char* kRecursos = R"("recursos":[{"id":"r","url":"u","tipo":"Banner"}])";

// The comma is added just when there are other fields, so an empty argument still gives a valid
// object.
std::string campanya(const std::string& campos) {
  return "{" + campos + (campos.empty() ? "" : ",") + kRecursos + "}";
}

TEST(GetCampanyasFromJsonTest, RepliesWithoutCampaignsGiveNoList) {
  for (const char* respuesta :
       {"", "[]", "{}", "null", "\"texto\"", "7", "true", "[1,", "<html>"}) {
    EXPECT_FALSE(leer(respuesta).has_value()) << respuesta;
  }
}

TEST(GetCampanyasFromJsonTest, CampaignFieldsAreReadWithTheirDefaultsAndConversions) {
  struct Caso {
    std::string campos;
    std::string id;
    int idApp;
  };
  // A missing field and a null one differ: a missing "_id" gives "0" and null gives "", while a
  // missing "id_app" gives -1 and null gives 0. Fractions are cut toward zero, so -7.9 becomes -7.
  const Caso casos[] = {
      {"", "0", -1},
      {R"("_id":"abc","id_app":12)", "abc", 12},
      {R"("_id":42,"id_app":"7")", "42", 7},
      {R"("_id":null,"id_app":7.9)", "", 7},
      {R"("id_app":-7.9)", "0", -7},
      {R"("id_app":"siete")", "0", 0},
      {R"("id_app":null)", "0", 0},
  };
  for (const Caso& caso : casos) {
    const std::optional<CampaignSlots> lista = leer("[" + campanya(caso.campos) + "]");
    // Checks the list, its size and the slot in that order, since the lines below dereference all
    // of them.
    ASSERT_TRUE(lista && lista->size() == 1 && (*lista)[0]) << caso.campos;
    EXPECT_EQ((*lista)[0]->id, caso.id) << caso.campos;
    EXPECT_EQ((*lista)[0]->id_app, caso.idApp) << caso.campos;
  }
}

TEST(GetCampanyasFromJsonTest, ResourceKeysReadAsTextAndOtherEntriesBecomeEmptyResources) {
  // The number 5 is read as "5", null as empty text, and the unknown key is ignored. The plain
  // string still takes a place, so the third entry stays at index 2.
  const std::optional<CampaignSlots> lista = leer(R"([{"recursos":[
      {"id":5,"url":"https://x.test/a.html","tipo":"Interstitial","plataforma":null,"otra":1},
      "no soy un objeto",
      {"tipo":"banner"}]}])");
  ASSERT_TRUE(lista && (*lista)[0]);
  const ZeCampanya& c = *(*lista)[0];
  ASSERT_EQ(c.recursos.size(), 3U);
  EXPECT_EQ(c.recursos[0]->id, "5");
  EXPECT_EQ(c.recursos[0]->url, "https://x.test/a.html");
  EXPECT_EQ(c.recursos[0]->plataforma, "");
  EXPECT_EQ(c.recursos[1]->id + c.recursos[1]->url + c.recursos[1]->tipo, "");
  EXPECT_EQ(c.recursos[2]->tipo, "banner");
  EXPECT_EQ(c.inters.size(), 1U);
  EXPECT_TRUE(c.banners.empty()) << "a lower-case format name is no format";
}

// The keys run "z" then "a", so reading them in sorted order would swap the two campaigns.
TEST(GetCampanyasFromJsonTest, AnObjectOfCampaignsIsReadInMemberOrder) {
  const std::optional<CampaignSlots> lista = leer("{\"z\":" + campanya(R"("_id":"primera")") +
                                                  ",\"a\":" + campanya(R"("_id":"segunda")") + "}");
  ASSERT_TRUE(lista && lista->size() == 2 && (*lista)[0] && (*lista)[1]);
  EXPECT_EQ((*lista)[0]->id, "primera");
  EXPECT_EQ((*lista)[1]->id, "segunda");
}

TEST(GetCampanyasFromJsonTest, AnUnusableCampaignEmptiesItsSlotAndEveryLaterOne) {
  const char* malas[] = {R"({"_id":"x"})",           R"({"recursos":null})",
                         R"({"recursos":[]})",       R"({"recursos":{}})",
                         R"({"recursos":"pagina"})", R"({"recursos":3})",
                         R"("no soy un objeto")",    R"([1,2])"};
  // The campaign after the bad one is usable by itself, yet its slot is empty as well: filling
  // ends at the first failure, and the size still counts all three.
  for (const char* mala : malas) {
    const std::optional<CampaignSlots> lista = leer(
        "[" + campanya(R"("_id":"buena")") + "," + mala + "," + campanya(R"("_id":"tarde")") + "]");
    ASSERT_TRUE(lista.has_value()) << mala;
    ASSERT_EQ(lista->size(), 3U) << mala;
    ASSERT_TRUE((*lista)[0]) << mala;
    EXPECT_EQ((*lista)[0]->id, "buena");
    EXPECT_FALSE((*lista)[1]) << mala;
    EXPECT_FALSE((*lista)[2]) << mala;
  }
}

TEST(GetCampanyasFromJsonTest, ResourcesGivenAsAnObjectAreReadInMemberOrder) {
  const std::optional<CampaignSlots> lista =
      leer(R"([{"recursos":{"b":{"id":"1","tipo":"Banner"},"a":{"id":"2","tipo":"Banner"}}}])");
  ASSERT_TRUE(lista && (*lista)[0]);
  ASSERT_EQ((*lista)[0]->banners.size(), 2U);
  EXPECT_EQ((*lista)[0]->banners[0]->id, "1");
  EXPECT_EQ((*lista)[0]->banners[1]->id, "2");
}

TEST(GetRecursosFromJsonTest, ANodeWithoutChildrenGivesNoResources) {
  for (const char* texto : {"[]", "{}", "null", "\"a\"", "1"}) {
    EXPECT_FALSE(ZeNuestraController::GetRecursosFromJson(orb::Json::parse(texto))) << texto;
  }
  // A default-constructed node, which did not come from the parser, must give the same answer.
  EXPECT_FALSE(ZeNuestraController::GetRecursosFromJson(orb::Json()));
}

}  // namespace
