/*
 * Looks up a language's own name by a linear search of a constant table, where old and new codes
 * of one language, such as "iw" and "he", each have their own row.
 */
#include "platform/device/LanguageNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orb {
namespace {

// Names and their case as the common locale data writes them (lower case where the language
// writes its own name so).
constexpr auto kNativeNames = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"af", "Afrikaans"},  {"ar", "العربية"},        {"be", "беларуская"}, {"bg", "български"},
    {"bs", "bosanski"},   {"ca", "català"},         {"cs", "čeština"},    {"da", "dansk"},
    {"de", "Deutsch"},    {"el", "Ελληνικά"},       {"en", "English"},    {"es", "español"},
    {"et", "eesti"},      {"eu", "euskara"},        {"fi", "suomi"},      {"fo", "føroyskt"},
    {"fr", "français"},   {"he", "עברית"},          {"hr", "hrvatski"},   {"hu", "magyar"},
    {"id", "Indonesia"},  {"in", "Indonesia"},      {"is", "íslenska"},   {"it", "italiano"},
    {"iw", "עברית"},      {"ja", "日本語"},         {"ko", "한국어"},     {"lt", "lietuvių"},
    {"lv", "latviešu"},   {"nb", "norsk bokmål"},   {"nl", "Nederlands"}, {"nn", "norsk nynorsk"},
    {"no", "norsk"},      {"pl", "polski"},         {"pt", "português"},  {"ro", "română"},
    {"ru", "русский"},    {"sh", "srpskohrvatski"}, {"sk", "slovenčina"}, {"sl", "slovenščina"},
    {"sr", "српски"},     {"sv", "svenska"},        {"th", "ไทย"},        {"tr", "Türkçe"},
    {"uk", "українська"}, {"vi", "Tiếng Việt"},     {"zh", "中文"},
});

}  // namespace

// The match is exact, so "ES" finds nothing; Locale::parse() lowers the case of the code before
// Device::displayLanguage() passes it here. The result points into string literals and stays valid
// for the whole run.
std::string_view nativeLanguageName(std::string_view code) {
  auto it = std::find_if(kNativeNames.begin(), kNativeNames.end(),
                         [code](const auto& entry) { return entry.first == code; });
  // An empty view marks an unknown code, which lets the caller show the bare code instead.
  return it == kNativeNames.end() ? std::string_view() : it->second;
}

}  // namespace orb
