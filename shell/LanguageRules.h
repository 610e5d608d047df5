#pragma once

#include <functional>
#include <ranges>

#include "platform/device/SystemLanguage.h"

// The language rules every localised picture and text of the game follows. The game has no
// language setting of its own: each choice reads the device language afresh, so a changed device
// language shows at the next choice.
namespace LanguageRules {

orb::SystemLanguage deviceLanguage();
bool isSpanish();

// Two variants: the Spanish one on a Spanish device, the English one on any other.
template <class T>
const T& spanishOrEnglish(const T& spanish, const T& english) {
  return isSpanish() ? spanish : english;
}

// The rows of the gameplay hint texts; every language without a row of its own reads English.
enum class HintRow { Spanish, English, Turkish, Russian, Polish };
HintRow hintRow(orb::SystemLanguage language);
HintRow hintRow();

// Per-language tables: each entry carries a host language value, read by `languageOf` (a member
// pointer or a function). The value may be stored as the enum or as its integer.
template <std::ranges::forward_range Range, class LanguageOf>
const std::ranges::range_value_t<Range>* firstFor(const Range& entries,
                                                  orb::SystemLanguage language,
                                                  LanguageOf languageOf) {
  for (const auto& entry : entries) {
    if (static_cast<orb::SystemLanguage>(std::invoke(languageOf, entry)) == language) {
      return &entry;
    }
  }
  return nullptr;
}

// The first entry for the device language, else the first for English; null when neither exists.
template <std::ranges::forward_range Range, class LanguageOf>
const std::ranges::range_value_t<Range>* pickOrEnglish(const Range& entries,
                                                       LanguageOf languageOf) {
  if (const auto* own = firstFor(entries, deviceLanguage(), languageOf)) {
    return own;
  }
  return firstFor(entries, orb::SystemLanguage::English, languageOf);
}

// The first entry, replaced in turn by every entry for the device language (so the last of them
// wins); null for an empty table.
template <std::ranges::forward_range Range, class LanguageOf>
const std::ranges::range_value_t<Range>* pickOrFirst(const Range& entries, LanguageOf languageOf) {
  const std::ranges::range_value_t<Range>* chosen = nullptr;
  const orb::SystemLanguage language = deviceLanguage();
  for (const auto& entry : entries) {
    if (chosen == nullptr ||
        static_cast<orb::SystemLanguage>(std::invoke(languageOf, entry)) == language) {
      chosen = &entry;
    }
  }
  return chosen;
}

}  // namespace LanguageRules
