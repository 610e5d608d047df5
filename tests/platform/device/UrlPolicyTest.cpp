/*
 * Checks the rule that decides which addresses may be opened, one table row per address, and the
 * form in which an address is made fit for printing.
 */
#include "platform/device/UrlPolicy.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

struct UrlCase {
  const char* url;
  bool openable;
};

class UrlAllowList : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlAllowList, OnlyWebAndStoreAddressesWithAHostPass) {
  EXPECT_EQ(isOpenableUrl(GetParam().url), GetParam().openable) << '"' << GetParam().url << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlAllowList,
    testing::Values(
        UrlCase{"http://example.com", true}, UrlCase{"https://example.com/a?b=c#d", true},
        UrlCase{"HTTPS://Example.com", true}, UrlCase{"Http://x", true},
        UrlCase{"market://details?id=com.example.game", true},
        UrlCase{"https://user@example.com:8443/", true}, UrlCase{"http://[::1]:8080/", true},
        UrlCase{"https://ejemplo.es/ñ", true}, UrlCase{"", false}, UrlCase{"ftp://", false},
        UrlCase{"ftp://example.com/file", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"intent://x#Intent;end", false},
        UrlCase{"  http://x", false}, UrlCase{"http://x y", false}, UrlCase{"http://x\n", false},
        UrlCase{"http://x\t/", false}, UrlCase{"http://x\x7f", false}, UrlCase{"http://", false},
        UrlCase{"http:///path", false}, UrlCase{"https://?q", false},
        UrlCase{"http://user@/", false}, UrlCase{"http://:80/", false},
        UrlCase{"http://[]/", false}, UrlCase{"http:example.com", false},
        UrlCase{"example.com", false}, UrlCase{"-http://x", false}, UrlCase{"httpx://x", false},
        UrlCase{"http", false}));

TEST(PrintableUrl, ShowsControlCharactersAsQuestionMarksAndCapsTheLength) {
  // The newline and the escape byte each become one question mark; the space is printable and
  // stays.
  EXPECT_EQ(printableUrl("http://x\ny\x1b z"), "http://x?y? z");
  // 500 characters are cut to 200 in total.
  EXPECT_EQ(printableUrl(std::string(500, 'a')).size(), 200u);
}

}  // namespace
}  // namespace orb
