/*
 * Checks how a text or picture variant is chosen from the device language. Most tests override the
 * language on the fixture's device and then ask a rule for its choice, while hintRow is given the
 * language as an argument. The two table rules take a pointer to the entry's language member, and
 * they differ both in which duplicate wins and in what they fall back to.
 */
#include "shell/LanguageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/ShellFixture.h"

namespace shell::test {
namespace {

using L = orb::SystemLanguage;
using LanguageRules::HintRow;

struct Entry {
  L language;
  std::string text;
};

// A table may keep its language as the host's integer value.
struct IntEntry {
  int lang;
  std::string text;
};

class LanguageRulesTest : public ShellFixture {};

TEST_F(LanguageRulesTest, TwoVariantsGiveSpanishOnlyOnASpanishDevice) {
  // Catalan is among the cases to show that only Spanish itself selects the Spanish variant.
  for (L language : {L::Spanish, L::English, L::French, L::Catalan, L::Unknown}) {
    device.setLanguageOverride(language);
    const std::string expected = language == L::Spanish ? "es" : "en";
    EXPECT_EQ(LanguageRules::spanishOrEnglish(std::string("es"), std::string("en")), expected)
        << orb::toString(language);
  }
}

TEST_F(LanguageRulesTest, TheDeviceLanguageIsReadAtEveryChoice) {
  device.setLanguageOverride(L::Spanish);
  EXPECT_TRUE(LanguageRules::isSpanish());
  // The second answer must follow the new override, so a rule may not remember the language from
  // an earlier call.
  device.setLanguageOverride(L::German);
  EXPECT_FALSE(LanguageRules::isSpanish());
}

TEST_F(LanguageRulesTest, HintRowsExistForFiveLanguagesAndEveryOtherReadsEnglish) {
  const std::vector<std::pair<L, HintRow>> cases{
      {L::Spanish, HintRow::Spanish},   {L::English, HintRow::English},
      {L::Turkish, HintRow::Turkish},   {L::Russian, HintRow::Russian},
      {L::Polish, HintRow::Polish},     {L::French, HintRow::English},
      {L::Ukrainian, HintRow::English}, {L::Unknown, HintRow::English},
  };
  for (const auto& [language, row] : cases) {
    EXPECT_EQ(LanguageRules::hintRow(language), row) << orb::toString(language);
  }
}

TEST_F(LanguageRulesTest, EnglishFallbackTakesTheFirstEntryOfTheDeviceLanguageThenOfEnglish) {
  // English stands first and both languages appear twice. A Spanish device must therefore skip to
  // "es-1" and stop there, and a Polish one must take "en", not "en-2".
  const std::vector<Entry> table{
      {L::English, "en"}, {L::Spanish, "es-1"}, {L::Spanish, "es-2"}, {L::English, "en-2"}};
  device.setLanguageOverride(L::Spanish);
  EXPECT_EQ(LanguageRules::pickOrEnglish(table, &Entry::language)->text, "es-1");
  device.setLanguageOverride(L::Polish);
  EXPECT_EQ(LanguageRules::pickOrEnglish(table, &Entry::language)->text, "en");
}

TEST_F(LanguageRulesTest, EnglishFallbackFindsNothingWithoutTheLanguageOrEnglish) {
  const std::vector<Entry> table{{L::Spanish, "es"}, {L::French, "fr"}};
  device.setLanguageOverride(L::Polish);
  // With no Polish and no English entry the result is null, not the first row, so callers have to
  // check it before use.
  EXPECT_EQ(LanguageRules::pickOrEnglish(table, &Entry::language), nullptr);
  EXPECT_EQ(LanguageRules::pickOrEnglish(std::vector<Entry>{}, &Entry::language), nullptr);
}

TEST_F(LanguageRulesTest, FirstEntryFallbackLetsTheLastMatchingEntryWin) {
  // Polish comes first so that the fallback can be told from an English one: a French device gets
  // "pl" although the table has an English entry.
  const std::vector<IntEntry> table{{static_cast<int>(L::Polish), "pl"},
                                    {static_cast<int>(L::English), "en"},
                                    {static_cast<int>(L::Spanish), "es-1"},
                                    {static_cast<int>(L::Spanish), "es-2"}};
  device.setLanguageOverride(L::Spanish);
  EXPECT_EQ(LanguageRules::pickOrFirst(table, &IntEntry::lang)->text, "es-2");
  device.setLanguageOverride(L::English);
  EXPECT_EQ(LanguageRules::pickOrFirst(table, &IntEntry::lang)->text, "en");
  device.setLanguageOverride(L::French);
  EXPECT_EQ(LanguageRules::pickOrFirst(table, &IntEntry::lang)->text, "pl");
}

TEST_F(LanguageRulesTest, FirstEntryFallbackFindsNothingInAnEmptyTable) {
  // The table is a temporary that ends with this statement, so the result is only compared with
  // null and not kept.
  EXPECT_EQ(LanguageRules::pickOrFirst(std::vector<IntEntry>{}, &IntEntry::lang), nullptr);
}

}  // namespace
}  // namespace shell::test
