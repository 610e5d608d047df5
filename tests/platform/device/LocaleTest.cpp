/*
 * Tests the two steps that lead from the environment to a Locale: environmentName picks one name
 * from the variables, and parse splits a name into language, country and script. Parsing has three
 * outcomes the tests keep apart: a filled Locale, an empty one for names such as "C", and no value
 * for a malformed name.
 */
#include "platform/device/Locale.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"

namespace orb {
namespace {

struct ParseCase {
  const char* name;
  // The braces list language, country, script, which is not the order in the name: zh_Hant_TW
  // becomes {"zh", "TW", "Hant"}.
  Locale expected;
};

class LocaleParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LocaleParse, ReadsLanguageScriptAndCountry) {
  std::optional<Locale> locale = Locale::parse(GetParam().name);
  // Stops here on a failed parse, since the next line dereferences the optional.
  ASSERT_TRUE(locale.has_value()) << GetParam().name;
  EXPECT_EQ(*locale, GetParam().expected) << GetParam().name;
}

// Encoding and @modifier are dropped. The language is lowered and the script capitalised, but the
// country stays as written: EN_us gives "en" and "us", zh_hans gives "Hans".
INSTANTIATE_TEST_SUITE_P(
    PosixNames, LocaleParse,
    testing::Values(ParseCase{"es_ES.UTF-8", {"es", "ES", ""}},
                    ParseCase{"pt_BR", {"pt", "BR", ""}}, ParseCase{"en", {"en", "", ""}},
                    ParseCase{"C", {}}, ParseCase{"C.UTF-8", {}}, ParseCase{"POSIX", {}},
                    ParseCase{"", {}}, ParseCase{"zh_CN", {"zh", "CN", ""}},
                    ParseCase{"zh_TW", {"zh", "TW", ""}},
                    ParseCase{"zh_Hant_TW", {"zh", "TW", "Hant"}},
                    ParseCase{"zh_hans", {"zh", "", "Hans"}}, ParseCase{"sr@latin", {"sr", "", ""}},
                    ParseCase{"he_IL", {"he", "IL", ""}}, ParseCase{"iw_IL", {"iw", "IL", ""}},
                    ParseCase{"nb_NO.utf8", {"nb", "NO", ""}},
                    ParseCase{"de_DE.ISO-8859-15@euro", {"de", "DE", ""}},
                    ParseCase{"en-US", {"en", "US", ""}}, ParseCase{"es_419", {"es", "419", ""}},
                    ParseCase{"EN_us", {"en", "us", ""}}, ParseCase{"fil_PH", {"fil", "PH", ""}}));

class LocaleMalformed : public testing::TestWithParam<const char*> {};

TEST_P(LocaleMalformed, IsNotALocale) {
  EXPECT_FALSE(Locale::parse(GetParam()).has_value());
}

// One or four letters make no language, a script may not follow the country, a region may not mix
// letters and digits, and "c" is not "C".
INSTANTIATE_TEST_SUITE_P(BadNames, LocaleMalformed,
                         testing::Values("e", "engl", "12", "_ES", "es_", "es__ES", "es_ES_FR",
                                         "es ES", "es_E1", "zh_TW_Hant", "español", "c"));

class LocaleEnvironment : public testing::Test {
 protected:
  // Clears what the machine running the tests has set, so each test sees only its own variables.
  void SetUp() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      env_.unset(name);
    }
  }
  test::ScopedEnvironment env_;
};

TEST_F(LocaleEnvironment, FirstEntryOfLanguageWinsOverEverythingElse) {
  // LANGUAGE can hold a list separated by colons; only the part before the first colon is taken.
  env_.set("LANGUAGE", "fr_FR:en_US");
  env_.set("LC_ALL", "de_DE.UTF-8");
  env_.set("LANG", "es_ES.UTF-8");
  EXPECT_EQ(Locale::environmentName(), "fr_FR");
}

TEST_F(LocaleEnvironment, FallsThroughUnsetAndEmptyVariablesInOrder) {
  // An empty variable counts as unset, so the search moves on.
  env_.set("LANGUAGE", "");
  env_.set("LC_MESSAGES", "it_IT.UTF-8");
  env_.set("LANG", "es_ES.UTF-8");
  EXPECT_EQ(Locale::environmentName(), "it_IT.UTF-8");
  // LC_MESSAGES is still set, so this shows LC_ALL ranking above it.
  env_.set("LC_ALL", "pt_BR.UTF-8");
  EXPECT_EQ(Locale::environmentName(), "pt_BR.UTF-8");
  env_.unset("LC_ALL");
  env_.unset("LC_MESSAGES");
  EXPECT_EQ(Locale::environmentName(), "es_ES.UTF-8");
}

TEST_F(LocaleEnvironment, NothingSetGivesAnEmptyName) {
  EXPECT_EQ(Locale::environmentName(), "");
}

}  // namespace
}  // namespace orb
