/*
 * Tests the conversions around the SystemLanguage enum: languageOf turns a parsed Locale into an
 * enumerator, toString gives an enumerator's name, and languageFromName reads a name or a locale
 * code back. The two directions treat the unrecognised differently: a valid locale in an unlisted
 * language maps to Unknown, while unrecognised text gives no value, so a caller can tell a bad
 * setting from a language that is really unknown.
 */
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using L = SystemLanguage;

struct MappingCase {
  const char* locale;
  SystemLanguage expected;
};

class LanguageMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(LanguageMapping, LocaleGivesItsLanguage) {
  std::optional<Locale> locale = Locale::parse(GetParam().locale);
  // A name that does not parse is reported here, apart from a wrong mapping, and the dereference
  // below is not reached.
  ASSERT_TRUE(locale.has_value()) << GetParam().locale;
  EXPECT_EQ(languageOf(*locale), GetParam().expected) << GetParam().locale;
}

// Several codes may share one enumerator: he and iw are Hebrew, nb, nn and no are Norwegian, and
// sh, sr, hr and bs are SerboCroatian. For Chinese the script decides before the country: zh_HK is
// traditional, but zh_Hans_HK is simplified, and zh with neither stays plain Chinese. Codes are
// compared whole, so fil_PH is Unknown and not Finnish, although it begins with fi.
INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, LanguageMapping,
    testing::Values(MappingCase{"af_ZA", L::Afrikaans}, MappingCase{"ar_EG", L::Arabic},
                    MappingCase{"eu_ES", L::Basque}, MappingCase{"be_BY", L::Belarusian},
                    MappingCase{"bg_BG", L::Bulgarian}, MappingCase{"ca_ES", L::Catalan},
                    MappingCase{"cs_CZ", L::Czech}, MappingCase{"da_DK", L::Danish},
                    MappingCase{"nl_NL", L::Dutch}, MappingCase{"en_GB", L::English},
                    MappingCase{"et_EE", L::Estonian}, MappingCase{"fo_FO", L::Faroese},
                    MappingCase{"fi_FI", L::Finnish}, MappingCase{"fr_CA", L::French},
                    MappingCase{"de_AT", L::German}, MappingCase{"el_GR", L::Greek},
                    MappingCase{"he_IL", L::Hebrew}, MappingCase{"iw_IL", L::Hebrew},
                    MappingCase{"hu_HU", L::Hungarian}, MappingCase{"is_IS", L::Icelandic},
                    MappingCase{"id_ID", L::Indonesian}, MappingCase{"in_ID", L::Indonesian},
                    MappingCase{"it_IT", L::Italian}, MappingCase{"ja_JP", L::Japanese},
                    MappingCase{"ko_KR", L::Korean}, MappingCase{"lv_LV", L::Latvian},
                    MappingCase{"lt_LT", L::Lithuanian}, MappingCase{"nb_NO", L::Norwegian},
                    MappingCase{"nn_NO", L::Norwegian}, MappingCase{"no_NO", L::Norwegian},
                    MappingCase{"pl_PL", L::Polish}, MappingCase{"pt_BR", L::Portuguese},
                    MappingCase{"ro_RO", L::Romanian}, MappingCase{"ru_RU", L::Russian},
                    MappingCase{"sh", L::SerboCroatian}, MappingCase{"sr@latin", L::SerboCroatian},
                    MappingCase{"hr_HR", L::SerboCroatian}, MappingCase{"bs_BA", L::SerboCroatian},
                    MappingCase{"sk_SK", L::Slovak}, MappingCase{"sl_SI", L::Slovenian},
                    MappingCase{"es_MX", L::Spanish}, MappingCase{"sv_SE", L::Swedish},
                    MappingCase{"th_TH", L::Thai}, MappingCase{"tr_TR", L::Turkish},
                    MappingCase{"uk_UA", L::Ukrainian}, MappingCase{"vi_VN", L::Vietnamese},
                    MappingCase{"zh", L::Chinese}, MappingCase{"zh_CN", L::ChineseSimplified},
                    MappingCase{"zh_SG", L::ChineseSimplified},
                    MappingCase{"zh_Hans", L::ChineseSimplified},
                    MappingCase{"zh_TW", L::ChineseTraditional},
                    MappingCase{"zh_HK", L::ChineseTraditional},
                    MappingCase{"zh_MO", L::ChineseTraditional},
                    MappingCase{"zh_Hant_TW", L::ChineseTraditional},
                    MappingCase{"zh_Hans_HK", L::ChineseSimplified}, MappingCase{"C", L::Unknown},
                    MappingCase{"xx_XX", L::Unknown}, MappingCase{"fil_PH", L::Unknown}));

TEST(SystemLanguageNames, EveryEnumeratorReadsBackFromItsName) {
  // Relies on the enumerators running from 0 without gaps and on Unknown being the last; one added
  // after Unknown would not be visited.
  for (int i = 0; i <= static_cast<int>(L::Unknown); ++i) {
    auto language = static_cast<L>(i);
    // Comparing an optional with a plain value is false when the optional is empty, so this also
    // catches a name that is not recognised. Unknown itself must come back as a value.
    EXPECT_EQ(languageFromName(toString(language)), language) << toString(language);
  }
}

// The round trip above would also pass with other consistent spellings, so a few names are pinned
// as literal text.
TEST(SystemLanguageNames, NamesAreTheEnumeratorNames) {
  EXPECT_EQ(toString(L::Spanish), "Spanish");
  EXPECT_EQ(toString(L::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(toString(L::Unknown), "Unknown");
}

struct NameCase {
  const char* name;
  // nullopt means the text was not recognised; L::Unknown is a proper result, which the text
  // "unknown" gives.
  std::optional<SystemLanguage> expected;
};

class LanguageFromName : public testing::TestWithParam<NameCase> {};

TEST_P(LanguageFromName, AcceptsNamesInAnyCaseAndCodes) {
  EXPECT_EQ(languageFromName(GetParam().name), GetParam().expected) << GetParam().name;
}

// Names match in any case but only in full, so "Span" fails. Codes may carry a country, which
// matters for Chinese: zh_TW gives the traditional form. "C" is a valid locale that names no
// language, so it gives no value here although languageOf maps it to Unknown.
INSTANTIATE_TEST_SUITE_P(
    Settings, LanguageFromName,
    testing::Values(NameCase{"Spanish", L::Spanish}, NameCase{"spanish", L::Spanish},
                    NameCase{"SPANISH", L::Spanish},
                    NameCase{"chinesesimplified", L::ChineseSimplified}, NameCase{"es", L::Spanish},
                    NameCase{"ES", L::Spanish}, NameCase{"iw", L::Hebrew},
                    NameCase{"pt_BR", L::Portuguese}, NameCase{"zh_TW", L::ChineseTraditional},
                    NameCase{"unknown", L::Unknown}, NameCase{"Klingon", std::nullopt},
                    NameCase{"xx", std::nullopt}, NameCase{"Span", std::nullopt},
                    NameCase{"C", std::nullopt}, NameCase{"", std::nullopt}));

}  // namespace
}  // namespace orb
