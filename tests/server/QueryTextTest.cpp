#include "server/QueryText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orb::server {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct QueryCase {
  std::string target;
  Pairs expected;  // in the order a name's values must come
};

class QueryTextTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTextTest, KeepsEveryParameterInOrderDecoded) {
  const QueryParams query = parseQuery(GetParam().target);
  EXPECT_EQ(Pairs(query.begin(), query.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryTextTest,
    ::testing::Values(QueryCase{"/get_app_cliente", {}}, QueryCase{"/x?", {}},
                      QueryCase{"/x?id=41&id=41", {{"id", "41"}, {"id", "41"}}},
                      QueryCase{"/x?id=41&id=42", {{"id", "41"}, {"id", "42"}}},
                      QueryCase{"/x?c[]=b&a=1&c[]=a&c[]=b",
                                {{"a", "1"}, {"c[]", "b"}, {"c[]", "a"}, {"c[]", "b"}}},
                      QueryCase{"/x?categorias%5B%5D=puzzle+kids",
                                {{"categorias[]", "puzzle kids"}}},
                      QueryCase{"/x?a=%41%2f%zz%4", {{"a", "A/%zz%4"}}},
                      QueryCase{"/x?a=%", {{"a", "%"}}},
                      QueryCase{"/x?flag&&b=", {{"b", ""}, {"flag", ""}}},
                      QueryCase{"/x?a=1=2#frag", {{"a", "1=2"}}}));

}  // namespace
}  // namespace orb::server
