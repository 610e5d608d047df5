/*
 * Converts between bytes and Base64 text, three bytes to four digits. Both directions share one
 * alphabet: encode indexes it directly, while decode uses a reverse table built from it at compile
 * time. Decoding settles length and padding first, so its main loop sees digits only, and one bad
 * digit discards the whole result.
 */
#include "game/Base64.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kInvalid = -1;

constexpr std::array<int, 256> makeDecodeTable() {
  std::array<int, 256> table{};
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kDecodeTable = makeDecodeTable();

int sextet(char c) {
  // The cast matters where char is signed: a byte above 127 would otherwise become a negative
  // index.
  return kDecodeTable[static_cast<unsigned char>(c)];
}

// How many "=" end the text; only the last two places may hold one.
std::optional<std::size_t> paddingOf(std::string_view text) {
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  // Counts only the trailing run; an earlier "=" stays among the digits and is refused there,
  // being outside the alphabet.
  if (padding > 2) {
    return std::nullopt;
  }
  return padding;
}

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (count > 1) {
      group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    }
    if (count > 2) {
      group |= bytes[i + 2];
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of count bytes needs count + 1 digits and the rest is padding: the single byte
      // 0x4D gives 19, 16, then two "=", so "TQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return std::nullopt;
  }
  const std::optional<std::size_t> padding = paddingOf(text);
  if (!padding) {
    return std::nullopt;
  }
  const std::size_t digits = text.size() - *padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int value = sextet(text[i]);
    if (value == kInvalid) {
      return std::nullopt;
    }
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    // Over four digits the bit count runs 6, 12, 10, 8, so the first outputs nothing and the
    // others one byte each, leaving 4, 2 and 0 bits.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
      buffer &= (1u << bits) - 1;
    }
  }
  return bytes;
}
