/*
 * Checks how the typed getters of a Json object convert a member's value and when they return the
 * caller's fallback instead. The fallback stands for absence alone: a member that is present is
 * converted, even from null or from a kind that does not fit. The fixture tests read two parsed
 * replies, and the rule tests run small tables of replies through one getter at a time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace orb::test {
namespace {

// A placement and a campaign as the two servers send them, with values of unexpected kinds.
class JsonMemberReadTest : public testing::Test {
 protected:
  // The values cover the awkward kinds: null, a number where text is read, a zero read as a flag,
  // and two arrays that read as none.
  const Json placement = Json::parse(R"({
    "id_ubicacion": "Banner-2",
    "nombre_ubicacion": null,
    "descripcion": 12,
    "ignorarTiempos": 0,
    "orden_redes": [],
    "tiempo_entre_inters": [0]
  })");
  const Json campaign = Json::parse(R"({
    "_id": 4711,
    "id_app": "7",
    "recursos": [{"id": null, "url": "banner.html", "tipo": "Banner", "plataforma": 3}]
  })");
};

TEST_F(JsonMemberReadTest, AMissingMemberGivesTheFallback) {
  EXPECT_EQ(campaign.getString("nombre", "corvane"), "corvane");
  EXPECT_EQ(campaign.getInt("tiempo_entre_inter", 60), 60);
  EXPECT_EQ(campaign.getBool("ignorarTiempos", false), false);
  EXPECT_EQ(campaign.getBool("ignorarTiempos", true), true);
  // A missing member gives the fallback as a held value. A null member gives nullopt instead, as
  // the next test shows.
  EXPECT_EQ(campaign.getOptString("nombre_ubicacion", ""), std::optional<std::string>(""));
}

TEST_F(JsonMemberReadTest, APresentMemberIsConvertedEvenWhenNull) {
  EXPECT_EQ(campaign.getString("_id", "0"), "4711");
  // Text that holds a number converts, so "7" gives 7 and the fallback of -1 is not used.
  EXPECT_EQ(campaign.getInt("id_app", -1), 7);
  EXPECT_EQ(placement.getString("descripcion", ""), "12");
  EXPECT_EQ(placement.getString("nombre_ubicacion", "fallback"), "");
  // Null converts to 0 and to false. The fallbacks here are -1 and true, so a getter that treated
  // null as missing would fail.
  EXPECT_EQ(placement.getInt("nombre_ubicacion", -1), 0);
  EXPECT_EQ(placement.getBool("nombre_ubicacion", true), false);
  EXPECT_EQ(placement.getOptString("nombre_ubicacion", ""), std::nullopt);
  EXPECT_EQ(placement.getOptString("id_ubicacion", ""), std::optional<std::string>("Banner-2"));
}

TEST_F(JsonMemberReadTest, TheNumberZeroReadsAsTrue) {
  // The fallback is false, so true can only come from the value itself. A flag sent as 0 therefore
  // counts as set.
  EXPECT_TRUE(placement.getBool("ignorarTiempos", false));
}

TEST_F(JsonMemberReadTest, APresentEmptyArrayIsNoneAndStillPresent) {
  // The array readers give nullopt for an empty array as they do for an absent one, so has() is
  // the way to tell the two apart.
  EXPECT_TRUE(placement.has("orden_redes"));
  EXPECT_EQ(placement["orden_redes"].asStringArray(), std::nullopt);
  // An array whose one element reads as 0 also counts as none.
  EXPECT_EQ(placement["tiempo_entre_inters"].asIntArray(), std::nullopt);
}

TEST_F(JsonMemberReadTest, ResourceMembersReadAsTextWithNullEmpty) {
  const Json resource = campaign["recursos"][0];
  EXPECT_EQ(resource["id"].asString(), "");
  EXPECT_EQ(resource["url"].asString(), "banner.html");
  EXPECT_EQ(resource["plataforma"].asString(), "3");
  // A missing member reads the same as the null one above, so asString() alone cannot tell them
  // apart.
  EXPECT_EQ(resource["missing"].asString(), "");
}

// -7.9 gives -7, where rounding down would give -8. Values that hold no number, such as "abc",
// true or [7], give 0, and the fallback of -1 shows up for the missing member alone.
TEST(JsonMemberReadRulesTest, IdsAreTruncatedTowardZero) {
  const struct {
    const char* reply;
    int id;
  } cases[] = {
      {R"({"id_app": 7})", 7},     {R"({"id_app": 7.9})", 7},   {R"({"id_app": "7.9"})", 7},
      {R"({"id_app": -7.9})", -7}, {R"({"id_app": "abc"})", 0}, {R"({"id_app": null})", 0},
      {R"({"id_app": true})", 0},  {R"({"id_app": [7]})", 0},   {R"({"other": 7})", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(Json::parse(c.reply).getInt("id_app", -1), c.id);
  }
}

// Text is false when it is empty or spells false in any case, and other words such as "yes" are
// true. Numbers are true, including 0 and -1.5, while null and empty containers are false.
TEST(JsonMemberReadRulesTest, BooleanMembersReadWordsInAnyCase) {
  const struct {
    const char* reply;
    bool value;
  } cases[] = {
      {R"({"b": true})", true},   {R"({"b": false})", false}, {R"({"b": "FALSE"})", false},
      {R"({"b": "True"})", true}, {R"({"b": "yes"})", true},  {R"({"b": ""})", false},
      {R"({"b": 0})", true},      {R"({"b": -1.5})", true},   {R"({"b": null})", false},
      {R"({"b": []})", false},    {R"({"b": {}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The fallback is the opposite of the expected value, so a getter that returned it would fail.
    EXPECT_EQ(Json::parse(c.reply).getBool("b", !c.value), c.value);
  }
}

TEST(JsonMemberReadRulesTest, MembersOfANonObjectAreMissing) {
  // The last text does not parse and gives an absent node, which answers with the fallbacks just
  // as an array, a string or null does.
  for (const char* text : {"[1]", "\"b\"", "null", "{"}) {
    SCOPED_TRACE(text);
    const Json node = Json::parse(text);
    EXPECT_EQ(node.getString("b", "fallback"), "fallback");
    EXPECT_EQ(node.getOptString("b", "fallback"), std::optional<std::string>("fallback"));
    EXPECT_EQ(node.getInt("b", -1), -1);
    EXPECT_EQ(node.getBool("b", true), true);
  }
}

}  // namespace
}  // namespace orb::test
