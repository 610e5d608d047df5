#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// A platform locale reduced to what the game asks of it: the language and the region. Read from
// POSIX locale names such as "es_ES.UTF-8", "zh_Hant_TW" or "sr@latin".
struct Locale {
  // ISO 639 code in lower case ("es", "iw"); empty for the "C"/"POSIX" locale.
  std::string language;
  // ISO 3166 code (or UN M.49 number) exactly as the name gives it ("ES"); empty when none.
  std::string country;
  // ISO 15924 script in title case ("Hant"); empty when none.
  std::string script;

  // Parses language[_script][_country][.codeset][@modifier]; "-" is accepted for "_". "C",
  // "POSIX" and "" give an empty locale. Nothing when the name does not have that form.
  static std::optional<Locale> parse(std::string_view name);

  // The locale name the process runs under, looked up the way desktop toolkits do: the first
  // entry of LANGUAGE, then LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not
  // empty wins. Empty when none is set.
  static std::string environmentName();

  bool operator==(const Locale&) const = default;
};

}  // namespace orb
