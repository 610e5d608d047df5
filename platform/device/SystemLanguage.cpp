/*
 * Maps between languages, their names and locale codes using two constant tables. Configured text
 * is tried as an enumerator name first, then parsed as a locale and sent through languageOf(), the
 * same path the platform locale takes. That path looks up the code alone and brings in script and
 * country just for Chinese.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orb {
namespace {

using L = SystemLanguage;

// Indexed by the enumerator, so it lists them in declaration order.
constexpr auto kNames = std::to_array<std::pair<L, std::string_view>>({
    {L::Afrikaans, "Afrikaans"},
    {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},
    {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Hungarian, "Hungarian"},
    {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},
    {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},
    {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
    {L::Unknown, "Unknown"},
});

// Unknown must stay the last enumerator, because the expected size is computed from it.
static_assert(kNames.size() == static_cast<std::size_t>(L::Unknown) + 1);
// Checks at compile time that each row sits at its enumerator's index, since toString() indexes
// the table without searching. Inserting a language in the enum without a row at the same place
// stops the build.
static_assert([] {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (static_cast<std::size_t>(kNames[i].first) != i) {
      return false;
    }
  }
  return true;
}());

// Several codes may share a language, but "zh" gives only plain Chinese; the simplified and
// traditional values have no code here and come from chineseVariant().
constexpr auto kCodes = std::to_array<std::pair<std::string_view, L>>({
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
    {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
    {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
    {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
    {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
    {"lt", L::Lithuanian},    {"nb", L::Norwegian},     {"nn", L::Norwegian},
    {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
    {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
});

// The sizes are compared first because std::equal takes its length from `a` alone and would read
// past a shorter `b`. The casts matter too: std::tolower is undefined for negative values other
// than EOF.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Expects a lower-case code, as Locale::parse() produces. An empty code matches no row and gives
// Unknown.
SystemLanguage languageOfCode(std::string_view code) {
  auto it = std::find_if(kCodes.begin(), kCodes.end(),
                         [code](const auto& entry) { return entry.first == code; });
  return it == kCodes.end() ? L::Unknown : it->second;
}

SystemLanguage chineseVariant(const Locale& locale) {
  // The script outranks the region, so "zh_Hans_TW" is simplified. The comparison relies on the
  // title case that Locale::parse() gives scripts.
  if (locale.script == "Hans") {
    return L::ChineseSimplified;
  }
  if (locale.script == "Hant") {
    return L::ChineseTraditional;
  }
  const std::string& c = locale.country;
  if (c == "CN" || c == "SG") {
    return L::ChineseSimplified;
  }
  if (c == "TW" || c == "HK" || c == "MO") {
    return L::ChineseTraditional;
  }
  // Reached by a bare "zh" and by regions not listed above, such as "zh_MY".
  return L::Chinese;
}

}  // namespace

std::string_view toString(SystemLanguage language) {
  // There is no range check, so the value must be a declared enumerator.
  return kNames[static_cast<std::size_t>(language)].second;
}

std::optional<SystemLanguage> languageFromName(std::string_view name) {
  // Names and codes cannot clash: the shortest name has four letters, while a locale's language
  // has two or three. "unknown" matches here and returns the value Unknown, not nullopt.
  for (const auto& [language, text] : kNames) {
    if (equalsIgnoringCase(name, text)) {
      return language;
    }
  }
  std::optional<Locale> locale = Locale::parse(name);
  // "", "C" and "POSIX" parse well but name no language, so they count as unreadable here.
  if (!locale || locale->language.empty()) {
    return std::nullopt;
  }
  SystemLanguage language = languageOf(*locale);
  // A valid code without a row, such as "xx", becomes nullopt, which lets Device fall back to the
  // locale.
  return language == L::Unknown ? std::nullopt : std::optional(language);
}

SystemLanguage languageOf(const Locale& locale) {
  SystemLanguage language = languageOfCode(locale.language);
  // Other languages ignore the region: "pt_BR" and "pt_PT" both give Portuguese.
  return language == L::Chinese ? chineseVariant(locale) : language;
}

}  // namespace orb
