/*
 * Checks nestsWithin() with a limit of 3 on brackets that are nested, side by side or inside
 * strings.
 */
#include "server/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::server {
namespace {

struct DepthCase {
  std::string text;
  bool within3;
};

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, CountsOnlyTheBracketsOutsideStrings) {
  EXPECT_EQ(nestsWithin(GetParam().text, 3), GetParam().within3) << GetParam().text;
}

// `[{"a":[1]}]` is exactly 3 deep, and one more bracket makes it 4. An escaped quote does not end
// a string, but the quote after an escaped backslash does.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDepthTest,
    ::testing::Values(DepthCase{"", true}, DepthCase{"42", true}, DepthCase{R"([{"a":[1]}])", true},
                      DepthCase{R"([{"a":[[1]]}])", false}, DepthCase{"[][][][][]", true},
                      DepthCase{R"(["[[[[[["])", true}, DepthCase{R"(["\"[[[[", 1])", true},
                      DepthCase{R"(["\\", [[[1]]]])", false},
                      DepthCase{std::string(50000, '[') + std::string(50000, ']'), false}));

}  // namespace
}  // namespace orb::server
