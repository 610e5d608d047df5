/*
 * Checks which texts Json::parse() accepts. Text that is malformed or nested too deeply gives an
 * absent node for the whole document, with no exception and no partial result. Builders make texts
 * of a chosen nesting, so the tests can stand exactly at Json::kMaxDepth and one past it. The last
 * tests use very large inputs to show that the size of a document is not what gets it refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace orb::test {
namespace {

// A depth of 2 with "7" inside gives [[7]].
std::string nestedArrays(std::size_t depth, std::string_view inner = "") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// A depth of 2 gives {"a":{"a":7}}.
std::string nestedObjects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) {
    text += "{\"a\":";
  }
  text += "7";
  for (std::size_t i = 0; i < depth; ++i) {
    text += '}';
  }
  return text;
}

// A scalar may be the root, and white space around the root is skipped.
TEST(JsonParseTest, EveryKindOfRootParses) {
  const struct {
    std::string_view text;
    Json::Kind kind;
  } cases[] = {
      {"null", Json::Kind::Null},
      {"true", Json::Kind::Bool},
      {"7", Json::Kind::Number},
      {"\"7\"", Json::Kind::String},
      {" \n\t[1, 2]\r\n ", Json::Kind::Array},
      {"{}", Json::Kind::Object},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Json::parse(c.text).kind(), c.kind);
  }
}

TEST(JsonParseTest, MalformedTextGivesAnAbsentNode) {
  using namespace std::string_literals;
  // The cases include common extensions of JSON, such as comments, trailing commas and single
  // quotes, a number too large for a double, and bytes that are not valid UTF-8. The s suffix
  // keeps the zero bytes inside the last texts, where a plain literal would be cut off at the
  // first.
  const std::vector<std::string> cases = {
      "",
      " \n ",
      "[",
      "{",
      "x",
      "\"",
      "-",
      "[1, 2",
      "{\"a\": 1",
      "{\"a\": }",
      "{\"a\" 1}",
      "[1, ]",
      "{\"a\": 1,}",
      "[1] x",
      "[1][2]",
      "{} {}",
      "{'a': 1}",
      "{a: 1}",
      "// note\n[1]",
      "[1] /* note */",
      "01",
      "NaN",
      "[Infinity]",
      "1e400",
      "[tru]",
      "\"\t\"",
      "\"\\x41\"",
      "\"\xff\"",
      "\"\xc3\"",
      "\"\xed\xa0\x80\"",
      "\"\\ud800\"",
      "\xff",
      "[\xff]",
      "[1]\0garbage"s,
      "\0[1]"s,
      "[\"a\0b\"]"s,
  };
  for (const auto& text : cases) {
    // PrintToString() makes zero bytes and broken UTF-8 readable in the trace.
    SCOPED_TRACE(testing::PrintToString(text));
    Json parsed;
    // The node starts out absent, so the check after this would pass even if parse() threw. This
    // line is what catches an exception.
    EXPECT_NO_THROW(parsed = Json::parse(text));
    EXPECT_TRUE(parsed.isAbsent());
  }
}

// The doubled backslashes leave the escapes for the parser to resolve. The pair d83d, de00 joins
// into the single code point 1F600, which takes four bytes in UTF-8.
TEST(JsonParseTest, ValidUtf8AndEscapesReadAsText) {
  EXPECT_EQ(Json::parse("\"ca\xc3\xb1\xc3\xb3n \\u00f1 \\ud83d\\ude00 \\\"q\\\"\"").asString(),
            "ca\xc3\xb1\xc3\xb3n \xc3\xb1 \xf0\x9f\x98\x80 \"q\"");
}

// Depth counts the containers around and including a value: 64 brackets nest to depth 64.
TEST(JsonParseTest, SixtyFourNestedArraysParseAndTheSixtyFifthIsRefused) {
  const Json deepest = Json::parse(nestedArrays(Json::kMaxDepth, "7"));
  ASSERT_TRUE(deepest.isArray());
  Json node = deepest;
  // Starting from the outermost array, 63 steps inward reach the 64th, whose one element is the 7.
  for (int level = 1; level < Json::kMaxDepth; ++level) {
    node = node[0];
  }
  EXPECT_EQ(node[0].asInt(), 7);

  // The limit is on containers, so the 65th is refused even when it is empty.
  EXPECT_TRUE(Json::parse(nestedArrays(Json::kMaxDepth + 1)).isAbsent());
  EXPECT_TRUE(Json::parse(nestedArrays(Json::kMaxDepth + 1, "7")).isAbsent());
}

TEST(JsonParseTest, SixtyFourNestedObjectsParseAndTheSixtyFifthIsRefused) {
  EXPECT_TRUE(Json::parse(nestedObjects(Json::kMaxDepth)).isObject());
  EXPECT_TRUE(Json::parse(nestedObjects(Json::kMaxDepth + 1)).isAbsent());
}

TEST(JsonParseTest, DepthCountsArraysAndObjectsTogether) {
  std::string text;
  // 32 rounds open an object and an array each, 64 containers in total. The extra "[]" below is
  // the 65th.
  for (int level = 0; level < Json::kMaxDepth / 2; ++level) {
    text += "{\"a\":[";
  }
  std::string closing;
  for (int level = 0; level < Json::kMaxDepth / 2; ++level) {
    closing += "]}";
  }
  EXPECT_TRUE(Json::parse(text + closing).isObject());
  EXPECT_TRUE(Json::parse(text + "[]" + closing).isAbsent());
}

TEST(JsonParseTest, BracketsInsideStringsDoNotCountTowardDepth) {
  const std::string brackets(100, '[');
  // The text starts with an escaped quote. A depth count that took it for the end of the string
  // would add the 100 brackets to the 64 real ones and refuse the document.
  const Json parsed = Json::parse(nestedArrays(Json::kMaxDepth, "\"\\\"" + brackets + "\""));
  ASSERT_FALSE(parsed.isAbsent());
  Json node = parsed;
  while (node.isArray()) {
    node = node[0];
  }
  EXPECT_EQ(node.asString(), "\"" + brackets);
}

// The opposite mistake: the quote after two backslashes does end the string. Taking it as escaped
// would hide the brackets that follow, which together with the outer array reach depth 65.
TEST(JsonParseTest, AStringEndingInAnEscapedBackslashEndsBeforeTheBracketsAfterIt) {
  const std::string text = "[\"\\\\\", " + nestedArrays(Json::kMaxDepth) + "]";
  EXPECT_TRUE(Json::parse(text).isAbsent());
  EXPECT_EQ(Json::parse("[\"\\\\\", [1]]")[0].asString(), "\\");
}

TEST(JsonParseTest, TooDeepAnywhereRefusesTheWholeDocument) {
  // The outer object adds one level to the 64 arrays. The member "ok" is well formed and comes
  // first, but it is not kept either.
  const std::string text = "{\"ok\": 1, \"deep\": " + nestedArrays(Json::kMaxDepth) + "}";
  EXPECT_TRUE(Json::parse(text).isAbsent());
}

TEST(JsonParseTest, AMillionNestedBracketsGiveAnAbsentNodeWithoutOverflowingTheStack) {
  constexpr std::size_t kMillion = 1'000'000;
  // This text is also malformed, as nothing is closed. The next one is well formed, so its depth
  // alone refuses it.
  EXPECT_TRUE(Json::parse(std::string(kMillion, '[')).isAbsent());
  EXPECT_TRUE(Json::parse(nestedArrays(kMillion)).isAbsent());
  std::string objects;
  for (std::size_t i = 0; i < kMillion; ++i) {
    objects += "{\"a\":";
  }
  EXPECT_TRUE(Json::parse(objects).isAbsent());
}

TEST(JsonParseTest, ABodyOfSeveralMegabytesParses) {
  constexpr int kCampaigns = 50'000;
  std::string text = "[";
  for (int i = 0; i < kCampaigns; ++i) {
    text += (i == 0 ? "" : ",");
    text += "{\"_id\":\"c" + std::to_string(i) + "\",\"id_app\":" + std::to_string(i) +
            ",\"recursos\":[{\"url\":\"https://example.invalid/page\"}]}";
  }
  text += "]";
  // Guards the test itself: a shorter entry text would otherwise quietly shrink the body below the
  // size meant to be tried.
  ASSERT_GT(text.size(), 3'500'000u);
  const Json parsed = Json::parse(text);
  ASSERT_EQ(parsed.size(), static_cast<std::size_t>(kCampaigns));
  // Reading the last entry shows that the body was parsed to its end.
  EXPECT_EQ(parsed[kCampaigns - 1]["_id"].asString(), "c49999");
  EXPECT_EQ(parsed[kCampaigns - 1]["id_app"].asInt(), kCampaigns - 1);
}

TEST(JsonParseTest, AStringOfSeveralMegabytesParses) {
  // One long token instead of many small ones. The whole text is compared, so a cut or a damaged
  // character would show.
  const std::string long_text(3'000'000, 'x');
  EXPECT_EQ(Json::parse("[\"" + long_text + "\"]")[0].asString(), long_text);
}

}  // namespace
}  // namespace orb::test
