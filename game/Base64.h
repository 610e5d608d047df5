#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 text of bytes: the standard alphabet of RFC 4648 with "=" padding.
class Base64 {
 public:
  static std::string encode(std::span<const std::uint8_t> bytes);
  // Nothing when `text` is not padded Base64 of the standard alphabet: a length that is not a
  // multiple of 4, a character outside the alphabet (white space included), or "=" anywhere but
  // in the last one or two places.
  static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};
