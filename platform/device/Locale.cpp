/*
 * Turns a POSIX locale name into language, script and country. The name is first cut down to its
 * base, then the language is checked, and each later subtag must fill a field that is still free
 * or the whole name is refused. The environment lookup only picks a name; parsing it is left to
 * the caller.
 */
#include "platform/device/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace orb {
namespace {

// ASCII only: locale names are ASCII whatever locale the C library itself is in.
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

template <class Test>
bool allOf(std::string_view text, Test test) {
  // std::all_of is true for an empty range, so emptiness is ruled out separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string titleCase(std::string_view text) {
  std::string out = lowerCase(text);
  // Needs a non-empty text; readSubtag() passes exactly four letters.
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Drops ".codeset" and "@modifier"; neither says anything about language or region here.
std::string_view baseName(std::string_view name) {
  return name.substr(0, name.find_first_of(".@"));
}

bool readSubtag(std::string_view tag, Locale& locale) {
  // A script counts only before the country, and only once: "zh_TW_Hant" is refused.
  if (tag.size() == 4 && allOf(tag, isLetter) && locale.script.empty() && locale.country.empty()) {
    locale.script = titleCase(tag);
    return true;
  }
  bool region =
      (tag.size() == 2 && allOf(tag, isLetter)) || (tag.size() == 3 && allOf(tag, isDigit));
  if (region && locale.country.empty()) {
    locale.country = std::string(tag);
    return true;
  }
  return false;
}

}  // namespace

std::optional<Locale> Locale::parse(std::string_view name) {
  std::string_view base = baseName(name);
  if (base.empty() || base == "C" || base == "POSIX") {
    return Locale{};
  }
  std::size_t end = base.find_first_of("_-");
  std::string_view language = base.substr(0, end);
  if (language.size() < 2 || language.size() > 3 || !allOf(language, isLetter)) {
    return std::nullopt;
  }
  Locale locale{lowerCase(language), {}, {}};
  // For "zh_Hant_TW", `end` goes from 2 to 7 to npos, reading "Hant" and then "TW". A trailing
  // separator, as in "es_", yields an empty subtag and is refused.
  while (end != std::string_view::npos) {
    std::size_t start = end + 1;
    end = base.find_first_of("_-", start);
    if (!readSubtag(base.substr(start, end - start), locale)) {
      return std::nullopt;
    }
  }
  return locale;
}

std::string Locale::environmentName() {
  constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    std::string_view text = value == nullptr ? std::string_view() : std::string_view(value);
    // LANGUAGE is a colon-separated list of preferences; only the first one counts.
    text = text.substr(0, text.find(':'));
    // An empty first entry, as in ":de", counts as unset and the next variable is tried.
    if (!text.empty()) {
      return std::string(text);
    }
  }
  return {};
}

}  // namespace orb
