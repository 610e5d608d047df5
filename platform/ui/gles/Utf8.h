#pragma once

#include <cstddef>
#include <string_view>

namespace orb {

// The character drawn for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character that starts at `at` and moves `at` past it. A byte that does not start a
// well-formed sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// reads as kReplacementCharacter and moves one byte on, so every call makes progress and
// nothing is read past the end. [Limit: at < text.size()]
char32_t nextCodepoint(std::string_view text, std::size_t& at);

}  // namespace orb
