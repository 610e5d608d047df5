#pragma once

#include <optional>
#include <string_view>

#include "platform/device/Locale.h"

namespace orb {

// The languages the host can report as the device language. `Chinese` is a Chinese locale that
// names neither script nor a region that implies one.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

// The enumerator's name: "Spanish", "ChineseTraditional", "Unknown".
std::string_view toString(SystemLanguage language);

// Reads a configured language: an enumerator name in any case ("spanish"), or a locale name or
// language code ("es", "iw", "zh_TW"). Nothing when it is neither; a well-formed code of a
// language not listed gives nothing too, so a typo never silently means `Unknown`.
std::optional<SystemLanguage> languageFromName(std::string_view name);

// The language of a locale. Chinese is told apart by script first ("Hans"/"Hant"), then by
// region (CN, SG simplified; TW, HK, MO traditional). Old and new codes of the same language
// map alike (he/iw, id/in, nb/nn/no, and sh/sr/hr/bs as Serbo-Croatian).
SystemLanguage languageOf(const Locale& locale);

}  // namespace orb
