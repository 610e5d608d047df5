#include "platform/ui/gles/Utf8.h"

namespace orb {
namespace {

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The sequence's length and the payload bits of its lead byte; zero length for a byte that
// cannot lead.
struct Lead {
  std::size_t length;
  char32_t bits;
};

Lead lead(unsigned char byte) {
  if (byte < 0x80) {
    return {1, byte};
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    return {2, byte & 0x1Fu};
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    return {3, byte & 0x0Fu};
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    return {4, byte & 0x07u};
  }
  return {0, 0};
}

// The smallest code point each length may encode, so that overlong forms are refused.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

char32_t nextCodepoint(std::string_view text, std::size_t& at) {
  const auto first = static_cast<unsigned char>(text[at]);
  const Lead start = lead(first);
  if (start.length == 0 || text.size() - at < start.length) {
    ++at;
    return kReplacementCharacter;
  }
  char32_t codepoint = start.bits;
  for (std::size_t i = 1; i < start.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!continuation(byte)) {
      ++at;
      return kReplacementCharacter;
    }
    codepoint = (codepoint << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
  if (codepoint < kSmallest[start.length] || codepoint > 0x10FFFF || surrogate) {
    ++at;
    return kReplacementCharacter;
  }
  at += start.length;
  return codepoint;
}

}  // namespace orb
