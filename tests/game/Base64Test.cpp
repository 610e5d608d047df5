#include "game/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

struct Vector {
  std::string plain;
  std::string encoded;
};

// The test vectors of RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  for (const Vector& v : kRfcVectors) {
    EXPECT_EQ(Base64::encode(bytesOf(v.plain)), v.encoded) << v.plain;
    EXPECT_EQ(Base64::decode(v.encoded), bytesOf(v.plain)) << v.encoded;
  }
}

TEST(Base64Test, UsesTheStandardAlphabetForTheLastTwoDigits) {
  const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64::encode(high), "+/+/");
  EXPECT_EQ(Base64::decode("+/+/"), high);
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
  std::vector<std::uint8_t> all;
  all.reserve(256);
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<std::uint8_t>(b));
  }
  EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
}

TEST(Base64Test, RejectsTextThatIsNotPaddedStandardBase64) {
  const char* const rejected[] = {
      "Zg",        // padding left out
      "Zg=",       // length not a multiple of 4
      "Z===",      // three padding characters
      "Zg==Zg==",  // padding in the middle
      "Z=g=",      // padding between digits
      "Zm9\n",     // white space at the end
      "Zm 9",      // white space inside
      "Zm9-",      // URL-safe alphabet
      "Zm9_",      // URL-safe alphabet
      "Zm9\x80",   // outside ASCII
  };
  for (const char* text : rejected) {
    EXPECT_FALSE(Base64::decode(text).has_value()) << text;
  }
}

}  // namespace
