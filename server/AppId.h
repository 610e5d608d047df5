#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orb::server {

// Reads an app id from a query value: decimal digits with an optional leading "-", fitting a
// 32-bit signed int, and nothing else (no blanks, no sign "+", no trailing text). Replies are
// looked up by the number, never by the text, so no query can name another file.
std::optional<std::int32_t> parseAppId(std::string_view text);

}  // namespace orb::server
