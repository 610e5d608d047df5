/*
 * Turns the text of a query value into a number, accepting it only when the conversion uses up the
 * whole text.
 */
#include "server/AppId.h"

#include <charconv>

namespace orb::server {

std::optional<std::int32_t> parseAppId(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace orb::server
