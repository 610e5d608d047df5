/*
 * Decodes short byte strings to the end and compares the code points with a table of well-formed
 * and malformed UTF-8. The malformed rows pin how decoding recovers: a bad sequence costs one
 * byte, and the next byte is then tried afresh.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/gles/Utf8.h"

namespace orb {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;

  friend void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }
};

std::vector<char32_t> decodeAll(const std::string& bytes) {
  std::vector<char32_t> out;
  // The loop has no step of its own: nextCodepoint() moves `at` forward, and must do so by at
  // least one byte even on bad input, or this would never end.
  for (std::size_t at = 0; at < bytes.size();) {
    out.push_back(nextCodepoint(bytes, at));
  }
  return out;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesWellFormedTextAndReplacesEachBadByte) {
  EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().expected);
}

constexpr char32_t kBad = kReplacementCharacter;

// One replacement stands for each bad byte, not for each sequence: the three bytes of Surrogate
// give three. In BrokenByAnAsciiByte the 'a' survives, so a failed lead must not swallow what
// follows; its literal is split because "\xE4a" would read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "Hi!", {'H', 'i', '!'}},
                      Utf8Case{"TwoBytes", "\xC3\xA1", {0xE1}},
                      Utf8Case{"Cyrillic", "\xD0\x9F\xD1\x80", {0x41F, 0x440}},
                      Utf8Case{"ThreeBytes", "\xE4\xB8\xAD", {0x4E2D}},
                      Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
                      Utf8Case{"StrayContinuation", "a\x80z", {'a', kBad, 'z'}},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", {kBad, kBad}},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                      Utf8Case{"CutShortAtTheEnd", "ok\xE4\xB8", {'o', 'k', kBad, kBad}},
                      Utf8Case{"BrokenByAnAsciiByte",
                               "\xE4"
                               "a",
                               {kBad, 'a'}},
                      Utf8Case{"NeverALead", "\xFF\xFE", {kBad, kBad}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orb
