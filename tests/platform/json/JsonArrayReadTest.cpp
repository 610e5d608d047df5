#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace orb::test {
namespace {

using TextList = std::vector<std::string>;
using NumberList = std::vector<int>;
using Texts = std::optional<TextList>;
using Numbers = std::optional<NumberList>;

struct ArrayCase {
  const char* text;
  Texts texts;
  Numbers numbers;
};

const ArrayCase kArrayCases[] = {
    // No children: none, whatever the kind.
    {"null", std::nullopt, std::nullopt},
    {"[]", std::nullopt, std::nullopt},
    {"{}", std::nullopt, std::nullopt},
    {"\"a,b\"", std::nullopt, std::nullopt},
    {"\"\"", std::nullopt, std::nullopt},
    {"30", std::nullopt, std::nullopt},
    {"0", std::nullopt, std::nullopt},
    {"true", std::nullopt, std::nullopt},
    // A single child that reads as the empty text, or as 0, is none too.
    {"[\"\"]", std::nullopt, std::nullopt},
    {"[0]", TextList{"0"}, std::nullopt},
    {"[null]", std::nullopt, std::nullopt},
    {"[\"0\"]", TextList{"0"}, std::nullopt},
    {"[\"abc\"]", TextList{"abc"}, std::nullopt},
    {"[0.5]", TextList{"0.5"}, std::nullopt},
    {"[[]]", std::nullopt, std::nullopt},
    // Anything else: every child, converted by the scalar rules.
    {"[30]", TextList{"30"}, NumberList{30}},
    {"[0, 30]", TextList{"0", "30"}, NumberList{0, 30}},
    {"[\"\", \"\"]", TextList{"", ""}, NumberList{0, 0}},
    {"[\"puzzle\", \"kids\"]", TextList{"puzzle", "kids"}, NumberList{0, 0}},
    {"[7.9, \"8\", true, null, [1], {\"a\": 1}]", TextList{"7.9", "8", "true", "", "", ""},
     NumberList{7, 8, 0, 0, 0, 0}},
    // An object's member values read like an array's elements.
    {R"({"b": "x", "a": 5})", TextList{"x", "5"}, NumberList{0, 5}},
};

TEST(JsonArrayReadTest, ArraysReadByTheNoneRulesAndConvertTheirElements) {
  for (const auto& c : kArrayCases) {
    SCOPED_TRACE(c.text);
    const Json value = Json::parse(c.text);
    ASSERT_FALSE(value.isAbsent());
    EXPECT_EQ(value.asStringArray(), c.texts);
    EXPECT_EQ(value.asIntArray(), c.numbers);
  }
}

TEST(JsonArrayReadTest, AnAbsentNodeReadsAsNoArray) {
  EXPECT_EQ(Json().asStringArray(), std::nullopt);
  EXPECT_EQ(Json().asIntArray(), std::nullopt);
}

}  // namespace
}  // namespace orb::test
