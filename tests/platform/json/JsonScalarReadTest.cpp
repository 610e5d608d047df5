/*
 * Checks how a parsed JSON value converts to int, double, text and bool, whatever its own kind. A
 * table pairs JSON text with the four expected readings, and one loop parses each row and compares
 * all four, so a new conversion rule needs only a new row. Two further tests cover what the table
 * can't hold: the optional text reading, which separates "no value" from empty text, and a node
 * looked up under a key that isn't there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace orb::test {
namespace {

// One value, given as the JSON text of a one-element array, read every scalar way.
struct ScalarCase {
  // This is raw JSON, so a JSON string carries its own escaped quotes: 7 is a number, "\"7\"" is a
  // string.
  std::string_view text;
  int asInt;
  double asDouble;
  std::string_view asString;
  bool asBool;
};

// Out-of-range integers clamp instead of wrapping: 2147483648 is one past INT_MAX and reads as
// INT_MAX. Text that isn't a number as a whole reads 0 rather than its leading digits, so "7px"
// gives 0, not 7. Truth doesn't follow the numeric value either: the number 0 and the string "0"
// both read true.
const ScalarCase kScalarCases[] = {
    // JSON null and booleans.
    {"null", 0, 0.0, "", false},
    {"true", 0, 0.0, "true", true},
    {"false", 0, 0.0, "false", false},
    // Numbers: truncated toward zero, every one reads true, integers keep their digits.
    {"0", 0, 0.0, "0", true},
    {"7", 7, 7.0, "7", true},
    {"-7", -7, -7.0, "-7", true},
    {"7.9", 7, 7.9, "7.9", true},
    {"-7.9", -7, -7.9, "-7.9", true},
    {"7.0", 7, 7.0, "7", true},
    {"7.5", 7, 7.5, "7.5", true},
    {"0.1", 0, 0.1, "0.1", true},
    {"-0.5", 0, -0.5, "-0.5", true},
    {"0.0", 0, 0.0, "0", true},
    {"1e3", 1000, 1000.0, "1000", true},
    {"0.000001", 0, 0.000001, "0.000001", true},
    {"1e-7", 0, 1e-7, "1e-07", true},
    {"1e20", INT_MAX, 1e20, "100000000000000000000", true},
    {"1e21", INT_MAX, 1e21, "1e+21", true},
    {"-1e300", INT_MIN, -1e300, "-1e+300", true},
    {"2147483647", INT_MAX, 2147483647.0, "2147483647", true},
    {"2147483648", INT_MAX, 2147483648.0, "2147483648", true},
    {"-2147483648", INT_MIN, -2147483648.0, "-2147483648", true},
    {"-2147483649", INT_MIN, -2147483649.0, "-2147483649", true},
    {"12345678901234567", INT_MAX, 12345678901234567.0, "12345678901234567", true},
    {"18446744073709551615", INT_MAX, 18446744073709551615.0, "18446744073709551615", true},
    {"-9223372036854775808", INT_MIN, -9223372036854775808.0, "-9223372036854775808", true},
    // Strings: numbers in invariant notation read as numbers; the text stays as written.
    {"\"7\"", 7, 7.0, "7", true},
    {"\"7.9\"", 7, 7.9, "7.9", true},
    {"\" -7.9 \"", -7, -7.9, " -7.9 ", true},
    {"\"+.5\"", 0, 0.5, "+.5", true},
    {"\"1e3\"", 1000, 1000.0, "1e3", true},
    {"\"0\"", 0, 0.0, "0", true},
    {"\"9999999999\"", INT_MAX, 9999999999.0, "9999999999", true},
    {"\"7,5\"", 0, 0.0, "7,5", true},
    {"\"7px\"", 0, 0.0, "7px", true},
    {"\"1e\"", 0, 0.0, "1e", true},
    {"\"--7\"", 0, 0.0, "--7", true},
    {"\"+-7\"", 0, 0.0, "+-7", true},
    {"\"0x10\"", 0, 0.0, "0x10", true},
    {"\"inf\"", 0, 0.0, "inf", true},
    {"\"nan\"", 0, 0.0, "nan", true},
    {"\"1e400\"", 0, 0.0, "1e400", true},
    {"\"abc\"", 0, 0.0, "abc", true},
    {"\" \"", 0, 0.0, " ", true},
    {"\"\"", 0, 0.0, "", false},
    // The words true and false in any case; every other non-empty text reads true.
    {"\"true\"", 0, 0.0, "true", true},
    {"\"TRUE\"", 0, 0.0, "TRUE", true},
    {"\"false\"", 0, 0.0, "false", false},
    {"\"FALSE\"", 0, 0.0, "FALSE", false},
    {"\"fAlSe\"", 0, 0.0, "fAlSe", false},
    {"\"false \"", 0, 0.0, "false ", true},
    {"\"no\"", 0, 0.0, "no", true},
    // Containers read as nothing.
    {"[]", 0, 0.0, "", false},
    {"[1]", 0, 0.0, "", false},
    {"{}", 0, 0.0, "", false},
    {"{\"a\": 1}", 0, 0.0, "", false},
};

TEST(JsonScalarReadTest, EveryKindOfValueConvertsByTheReadingRules) {
  for (const auto& c : kScalarCases) {
    // Names the row in failure output, since the expectations below share the same lines for every
    // row.
    SCOPED_TRACE(c.text);
    // The one-element array gives every row, bare scalars included, the same way in: element 0.
    const Json value = Json::parse("[" + std::string(c.text) + "]")[0];
    // JSON null passes this check, so a null element is a present node even though it reads like
    // nothing.
    ASSERT_FALSE(value.isAbsent());
    EXPECT_EQ(value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(value.asDouble(), c.asDouble);
    EXPECT_EQ(value.asString(), c.asString);
    EXPECT_EQ(value.asBool(), c.asBool);
  }
}

// A list has no text of its own but is present, so it gives an empty string and not nullopt; the
// zero gives "0".
TEST(JsonScalarReadTest, OptionalTextIsNoneOnlyForNullAndAbsent) {
  const Json object = Json::parse(R"({"null": null, "empty": "", "zero": 0, "list": [1]})");
  EXPECT_EQ(object["null"].asOptString(), std::nullopt);
  EXPECT_EQ(object["missing"].asOptString(), std::nullopt);
  EXPECT_EQ(object["empty"].asOptString(), std::optional<std::string>(""));
  EXPECT_EQ(object["zero"].asOptString(), std::optional<std::string>("0"));
  EXPECT_EQ(object["list"].asOptString(), std::optional<std::string>(""));
}

TEST(JsonScalarReadTest, AnAbsentNodeReadsAsNothing) {
  const Json absent = Json::parse("{}")["missing"];
  ASSERT_TRUE(absent.isAbsent());
  EXPECT_EQ(absent.asInt(), 0);
  EXPECT_EQ(absent.asDouble(), 0.0);
  EXPECT_EQ(absent.asString(), "");
  EXPECT_FALSE(absent.asBool());
}

}  // namespace
}  // namespace orb::test
