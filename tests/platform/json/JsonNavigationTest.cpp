/*
 * Checks how a parsed document is walked by key, by index and by iterator. A lookup that finds
 * nothing returns an absent node instead of failing, and that node can be looked into in turn, so
 * callers may chain lookups and test the end result. Nodes and iterators share ownership of the
 * document they came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace orb::test {
namespace {

// The keys are out of alphabetical order on purpose, so sorted storage would fail. An integer
// index counts members in the same order: object[1] is "alpha".
TEST(JsonNavigationTest, ObjectMembersKeepDocumentOrder) {
  const Json object = Json::parse(R"({"zeta": 1, "alpha": "two", "mid": null})");
  std::vector<std::string> keys;
  std::vector<std::string> values;
  for (const Json member : object) {
    keys.emplace_back(member.key());
    values.push_back(member.asString());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(values, (std::vector<std::string>{"1", "two", ""}));
  EXPECT_EQ(object[1].asString(), "two");
  EXPECT_EQ(object[1].key(), "alpha");
  EXPECT_EQ(object["mid"].key(), "mid");
}

TEST(JsonNavigationTest, ArrayElementsComeInOrderAndHaveNoKey) {
  const Json array = Json::parse(R"([3, "b", [1], {"k": 1}])");
  ASSERT_EQ(array.size(), 4u);
  std::vector<Json::Kind> kinds;
  for (const Json element : array) {
    // Elements have no name, so key() is empty for them instead of holding their index.
    EXPECT_EQ(element.key(), "");
    kinds.push_back(element.kind());
  }
  EXPECT_EQ(kinds, (std::vector<Json::Kind>{Json::Kind::Number, Json::Kind::String,
                                            Json::Kind::Array, Json::Kind::Object}));
  EXPECT_EQ(array[3]["k"].asInt(), 1);
}

// A string is a single value here: "abc" has size 0, not 3.
TEST(JsonNavigationTest, OnlyContainersHaveChildren) {
  const struct {
    const char* text;
    std::size_t size;
  } cases[] = {
      {"[1, 2, 3]", 3}, {R"({"a": 1, "b": 2})", 2},
      {"[]", 0},        {"{}", 0},
      {"\"abc\"", 0},   {"12", 0},
      {"true", 0},      {"null", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json node = Json::parse(c.text);
    EXPECT_EQ(node.size(), c.size);
    // Counting the visits checks that the iterators and size() agree, which includes running no
    // turns for scalars and empty containers.
    std::size_t visited = 0;
    for (const Json child : node) {
      EXPECT_FALSE(child.isAbsent());
      ++visited;
    }
    EXPECT_EQ(visited, c.size);
  }
}

TEST(JsonNavigationTest, MissingKeysAndIndexesGiveAbsentNodesAllTheWayDown) {
  const Json root = Json::parse(R"({"list": [1, 2], "text": "abc"})");
  EXPECT_TRUE(root["nope"].isAbsent());
  EXPECT_TRUE(root["list"][2].isAbsent());
  // A text key is not turned into an index: "0" does not find the element at 0.
  EXPECT_TRUE(root["list"]["0"].isAbsent());
  EXPECT_TRUE(root["text"][0].isAbsent());
  EXPECT_TRUE(root["text"]["a"].isAbsent());
  EXPECT_TRUE(root[5].isAbsent());
  // Once a step is absent the rest of the chain stays absent, so no check is needed between the
  // steps.
  EXPECT_TRUE(root["nope"]["deeper"][3]["still"].isAbsent());
  EXPECT_EQ(root["nope"].size(), 0u);
  // The two iterators come from different absent nodes and still compare equal, so a loop over an
  // absent node ends at once.
  EXPECT_EQ(Json().begin(), Json().end());
}

TEST(JsonNavigationTest, HasSeesPresentMembersEvenWhenNull) {
  const Json object = Json::parse(R"({"gone": null, "zero": 0})");
  EXPECT_TRUE(object.has("gone"));
  EXPECT_TRUE(object["gone"].isNull());
  EXPECT_TRUE(object.has("zero"));
  EXPECT_FALSE(object.has("missing"));
  // has() looks at member keys, so an array that holds the text "gone" does not count.
  EXPECT_FALSE(Json::parse(R"(["gone"])").has("gone"));
  EXPECT_FALSE(Json().has("gone"));
}

// The repeated key replaces the earlier value and adds no member: three pairs in the text give a
// size of 2, and "a" is 3.
TEST(JsonNavigationTest, ARepeatedKeyHoldsItsLastValue) {
  const Json object = Json::parse(R"({"a": 1, "b": 2, "a": 3})");
  EXPECT_EQ(object.size(), 2u);
  EXPECT_EQ(object["a"].asInt(), 3);
}

TEST(JsonNavigationTest, NodesAndIteratorsKeepTheDocumentAlive) {
  Json inner;
  Json::Iterator first;
  {
    const Json document = Json::parse(R"({"outer": {"inner": ["kept", "too"]}})");
    // The intermediate nodes die at the end of this line and the document at the end of the block.
    // The two variables declared outside must then keep the parsed data alive by themselves.
    inner = document["outer"]["inner"];
    first = document["outer"]["inner"].begin();
  }
  EXPECT_EQ(inner[1].asString(), "too");
  EXPECT_EQ((*first).asString(), "kept");
  // The increment moves the iterator itself, so this line has to follow the one that reads "kept".
  EXPECT_EQ((*++first).asString(), "too");
}

}  // namespace
}  // namespace orb::test
