#pragma once

#include <string_view>

namespace orb {

// A language's name in that language itself, as a phone's settings list it ("español",
// "Deutsch", "português"), for an ISO 639 code in lower case. Empty for a code it does not know.
// Covers every language of `SystemLanguage` under each of its codes.
std::string_view nativeLanguageName(std::string_view code);

}  // namespace orb
