/*
 * Checks how integer arrays are kept as text under a preference key, and what reading gives back
 * when the text is malformed or of another kind. A value is one kind byte, 1 for integers,
 * followed by four bytes for each element, the whole encoded as Base64. Unusable values read as an
 * empty array, and the log tells corruption from a wrong kind. Writes stay in memory until the
 * preferences are saved.
 */
#include "game/IntArrayStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/Base64.h"
#include "platform/core/Log.h"
#include "tests/game/PrefsFixture.h"

namespace {

using ::testing::IsEmpty;

constexpr const char* kKey = "EstrellasArray";
constexpr const char* kCorrupt = "Corrupt preference file for EstrellasArray";
constexpr const char* kWrongKind = "EstrellasArray is not an integer array";

class IntArrayStoreTest : public PrefsFixture {
 protected:
  // Counts errors of any text, so a test can show that the expected message was the sole one.
  std::size_t errorCount() const {
    std::size_t n = 0;
    for (const orb::Log::Entry& e : orb::Log::entries()) {
      n += e.level == orb::Log::Level::Error ? 1 : 0;
    }
    return n;
  }
};

struct Encoding {
  std::vector<std::int32_t> values;
  std::string text;
};

// "AQMAAAA=" decodes to 01 03 00 00 00: the kind, then 3 with its lowest byte first. An empty
// array still stores its kind byte, which gives "AQ==".
const Encoding kEncodings[] = {
    {{}, "AQ=="},
    {{3}, "AQMAAAA="},
    {{3, 2, 0}, "AQMAAAACAAAAAAAAAA=="},
    {{-1, 0x01020304}, "Af////8EAwIB"},  // least significant byte first, two's complement
    {{INT32_MIN}, "AQAAAIA="},
};

TEST_F(IntArrayStoreTest, StoresTheKindByteAndLittleEndianElementsAsBase64) {
  for (const Encoding& e : kEncodings) {
    EXPECT_TRUE(IntArrayStore::SetIntArray(kKey, e.values));
    EXPECT_EQ(prefs.getString(kKey), e.text);
    EXPECT_EQ(IntArrayStore::GetIntArray(kKey), e.values) << e.text;
  }
  EXPECT_EQ(errorCount(), 0u);
}

// One kind byte and 36 elements of 4 bytes make 145 bytes. Base64 turns each started group of 3
// bytes into 4 characters, so 49 groups make 196.
TEST_F(IntArrayStoreTest, ThirtySixZerosTake145BytesAnd196Characters) {
  IntArrayStore::SetIntArray(kKey, std::vector<std::int32_t>(36, 0));
  const std::string text = prefs.getString(kKey);
  EXPECT_EQ(text.size(), 196u);
  ASSERT_TRUE(Base64::decode(text).has_value());
  EXPECT_EQ(Base64::decode(text)->size(), 145u);
  EXPECT_EQ(IntArrayStore::GetIntArray(kKey), std::vector<std::int32_t>(36, 0));
}

TEST_F(IntArrayStoreTest, AKeyNeverWrittenReadsEmptyWithoutLogging) {
  // Compares the whole log size, so an entry of any level would fail the test, not just an error.
  const std::size_t before = orb::Log::entries().size();
  EXPECT_THAT(IntArrayStore::GetIntArray(kKey), IsEmpty());
  EXPECT_EQ(orb::Log::entries().size(), before);
}

TEST_F(IntArrayStoreTest, MalformedValuesReadEmptyAndAreLoggedAsCorrupt) {
  const char* const corrupt[] = {
      "AQIDBAUG",     // six bytes: one kind byte and five element bytes
      "not base64!",  // not Base64 at all
      "AQMAAA",       // Base64 without its padding
      "",             // no bytes, not even the kind
  };
  for (const char* text : corrupt) {
    // Cleared for each value, so that the counts below belong to this value alone.
    orb::Log::clear();
    prefs.setString(kKey, text);
    EXPECT_THAT(IntArrayStore::GetIntArray(kKey), IsEmpty()) << text;
    EXPECT_EQ(orb::Log::count(kCorrupt), 1u) << text;
    EXPECT_EQ(errorCount(), 1u) << text;
  }
}

TEST_F(IntArrayStoreTest, AnIntegerStoredUnderTheKeyReadsAsCorrupt) {
  prefs.setInt(kKey, 3);
  EXPECT_THAT(IntArrayStore::GetIntArray(kKey), IsEmpty());
  EXPECT_TRUE(orb::Log::contains(kCorrupt));
}

TEST_F(IntArrayStoreTest, AnotherKindOfArrayReadsEmptyAndLogsTheKindError) {
  // Its length fits one element, so the sole thing wrong is the kind, and it must not be reported
  // as corrupt.
  prefs.setString(kKey, "AAAAQEA=");  // kind 0 (floats) holding 3.0
  EXPECT_THAT(IntArrayStore::GetIntArray(kKey), IsEmpty());
  EXPECT_EQ(orb::Log::count(kWrongKind), 1u);
  EXPECT_FALSE(orb::Log::contains(kCorrupt));
}

TEST_F(IntArrayStoreTest, WritingReplacesACorruptValueWithAWellFormedOne) {
  prefs.setString(kKey, "AQIDBAUG");
  EXPECT_TRUE(IntArrayStore::SetIntArray(kKey, {2}));
  EXPECT_EQ(IntArrayStore::GetIntArray(kKey), std::vector<std::int32_t>{2});
}

TEST_F(IntArrayStoreTest, WritingDoesNotFlushTheStore) {
  IntArrayStore::SetIntArray(kKey, {1, 2});
  // A second store opened on the same file sees what is on disk. The key is missing there until
  // save() writes it.
  orb::Prefs reopened(prefsFile());
  EXPECT_FALSE(reopened.hasKey(kKey));
  ASSERT_TRUE(prefs.save());
  orb::Prefs afterFlush(prefsFile());
  // The kind byte and two elements make 9 bytes, which fill three groups exactly, so the text has
  // no padding.
  EXPECT_EQ(afterFlush.getString(kKey), "AQEAAAACAAAA");
}

}  // namespace
