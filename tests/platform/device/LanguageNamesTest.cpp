/*
 * Checks the table from language codes to names in their own language: each listed code, old forms
 * such as iw and in included, needs some name, and an unlisted code gives an empty text.
 */
#include "platform/device/LanguageNames.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

TEST(LanguageNames, EveryCodeOfTheDeviceLanguagesHasANativeName) {
  for (const char* code : {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et",
                           "fo", "fi", "fr", "de", "el", "he", "iw", "hu", "is", "id", "in", "it",
                           "ja", "ko", "lv", "lt", "nb", "nn", "no", "pl", "pt", "ro", "ru", "sh",
                           "sr", "hr", "bs", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"}) {
    EXPECT_FALSE(nativeLanguageName(code).empty()) << code;
  }
}

TEST(LanguageNames, UnknownOrEmptyCodeHasNoName) {
  EXPECT_EQ(nativeLanguageName("xx"), "");
  EXPECT_EQ(nativeLanguageName(""), "");
  // The lookup is case-sensitive: "es" has a name, "ES" has none.
  EXPECT_EQ(nativeLanguageName("ES"), "");
}

}  // namespace
}  // namespace orb
