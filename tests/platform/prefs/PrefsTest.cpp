/*
 * Checks the basic contract of the store: writes and deletes show at once in the `Prefs` that made
 * them, reach the file with `save()`, and are lost if that `Prefs` is destroyed first. Most tests
 * therefore use two objects on one path, a writer and a reader opened later, since the reader sees
 * what the file holds and not what the writer still has pending. The rest covers fallbacks, the
 * kind of a value, unusual characters and two stores writing to the same file.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/prefs/TempFolder.h"

namespace orb {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }

  test::TempFolder folder_;
  // The fixture does not create "data", so opening the store has to.
  const std::filesystem::path file_ = folder_.path() / "data" / "prefs.db";
};

TEST_F(PrefsTest, WritesStayInMemoryUntilSavedAndThenReachTheFile) {
  Prefs writer(file_);
  writer.setInt("nivel", 3);
  writer.setString("EstrellasArray", "AQMAAAA=");
  EXPECT_EQ(writer.getInt("nivel"), 3);
  EXPECT_EQ(writer.getString("EstrellasArray"), "AQMAAAA=");
  EXPECT_EQ(writer.pendingChanges(), 2u);

  // These temporary stores open the file while `writer` is still alive, and must not see its two
  // pending writes.
  EXPECT_FALSE(Prefs(file_).hasKey("nivel"));
  EXPECT_FALSE(Prefs(file_).hasKey("EstrellasArray"));

  ASSERT_TRUE(writer.save());
  EXPECT_EQ(writer.pendingChanges(), 0u);
  Prefs reader(file_);
  EXPECT_EQ(reader.getInt("nivel"), 3);
  EXPECT_EQ(reader.getString("EstrellasArray"), "AQMAAAA=");
  EXPECT_FALSE(Log::contains("Prefs"));
}

TEST_F(PrefsTest, TheDestructorDropsUnsavedWrites) {
  {
    Prefs writer(file_);
    writer.setInt("saved", 1);
    ASSERT_TRUE(writer.save());
    writer.setInt("unsaved", 2);
    // Overwrites a key already in the file, so the test covers a lost update as well as a lost new
    // key: the reader must find 1, not 5.
    writer.setInt("saved", 5);
  }
  Prefs reader(file_);
  EXPECT_FALSE(reader.hasKey("unsaved"));
  EXPECT_EQ(reader.getInt("saved"), 1);
}

TEST_F(PrefsTest, AbsentKeysGiveTheFallback) {
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.hasKey("sonido"));
  EXPECT_EQ(prefs.getInt("sonido"), 0);
  EXPECT_EQ(prefs.getInt("sonido", 1), 1);
  EXPECT_EQ(prefs.getString("idioma"), "");
  EXPECT_EQ(prefs.getString("idioma", "es"), "es");
}

// A write and what both getters must then return. A getter of the other kind gives its fallback,
// so -7 and "fallback" here mean "not of this kind": the text "42" read as an int gives -7, not
// 42.
struct KindCase {
  const char* name;
  std::function<void(Prefs&)> write;
  int expectedInt;
  std::string expectedString;
};

class PrefsKindTest : public PrefsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrefsKindTest, TheLatestWriteDecidesTheKindInMemoryAndAfterReopening) {
  const KindCase& kind = GetParam();
  // Runs first on the writer, before saving, and then on a reopened store, so both must agree on
  // the kind.
  auto check = [&](const Prefs& prefs) {
    EXPECT_TRUE(prefs.hasKey("key"));
    EXPECT_EQ(prefs.getInt("key", -7), kind.expectedInt);
    EXPECT_EQ(prefs.getString("key", "fallback"), kind.expectedString);
  };
  Prefs writer(file_);
  kind.write(writer);
  check(writer);
  ASSERT_TRUE(writer.save());
  check(Prefs(file_));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsKindTest,
    ::testing::Values(
        KindCase{"Int", [](Prefs& p) { p.setInt("key", 42); }, 42, "fallback"},
        KindCase{"String", [](Prefs& p) { p.setString("key", "42"); }, -7, "42"},
        KindCase{"EmptyString", [](Prefs& p) { p.setString("key", ""); }, -7, ""},
        KindCase{"IntMin", [](Prefs& p) { p.setInt("key", INT_MIN); }, INT_MIN, "fallback"},
        KindCase{"IntMax", [](Prefs& p) { p.setInt("key", INT_MAX); }, INT_MAX, "fallback"},
        KindCase{"StringOverInt",
                 [](Prefs& p) {
                   p.setInt("key", 1);
                   p.setString("key", "uno");
                 },
                 -7, "uno"},
        KindCase{"IntOverString",
                 [](Prefs& p) {
                   p.setString("key", "uno");
                   p.setInt("key", 1);
                 },
                 1, "fallback"},
        KindCase{"IntOverStoredString",
                 [](Prefs& p) {
                   p.setString("key", "uno");
                   // Saving in between puts the text in the file, so the int has to replace a
                   // stored row and not just a pending write.
                   p.save();
                   p.setInt("key", 1);
                 },
                 1, "fallback"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, KeysAndTextsAreStoredExactlyWhateverCharactersTheyHold) {
  // Covers the empty key, quotes, SQL text, multi-byte characters and a zero byte inside a key;
  // each would break if keys were pasted into SQL or handled as C strings.
  const std::vector<std::string> keys = {"",
                                         "it's",
                                         "\"quoted\"",
                                         "'); DROP TABLE prefs; --",
                                         "key with spaces",
                                         "ñandú 🐇",
                                         std::string("a\0b", 3)};
  Prefs writer(file_);
  for (const std::string& key : keys) {
    // The explicit length 4 keeps the leading zero byte; without it the string would be built
    // empty and the text after the zero would not be tested.
    writer.setString(key, "value of " + key + std::string("\0end", 4));
  }
  ASSERT_TRUE(writer.save());
  Prefs reader(file_);
  for (const std::string& key : keys) {
    EXPECT_EQ(reader.getString(key), "value of " + key + std::string("\0end", 4)) << key;
  }
  // Fails if the key holding a zero byte was cut to "a" on its way to the file.
  EXPECT_FALSE(reader.hasKey("a"));
}

TEST_F(PrefsTest, DeletedKeysAreGoneAtOnceAndFromTheFileAfterSaving) {
  Prefs writer(file_);
  writer.setInt("Coins", 4);
  writer.setString("GDPR_Aceptado", "1");
  ASSERT_TRUE(writer.save());

  writer.deleteKey("Coins");
  EXPECT_FALSE(writer.hasKey("Coins"));
  EXPECT_EQ(writer.getInt("Coins", -1), -1);
  // The delete is itself a pending change, and the file keeps the key until it is flushed.
  EXPECT_EQ(writer.pendingChanges(), 1u);
  EXPECT_TRUE(Prefs(file_).hasKey("Coins"));

  ASSERT_TRUE(writer.save());
  Prefs reader(file_);
  EXPECT_FALSE(reader.hasKey("Coins"));
  EXPECT_EQ(reader.getString("GDPR_Aceptado"), "1");
}

TEST_F(PrefsTest, DeleteAllEmptiesTheFileButKeepsWritesMadeAfterIt) {
  Prefs writer(file_);
  writer.setInt("nivel", 2);
  writer.setInt("nivelTotal", 5);
  ASSERT_TRUE(writer.save());

  writer.setInt("Coins", 1);
  writer.deleteAll();
  writer.setInt("sonido", 1);
  EXPECT_FALSE(writer.hasKey("nivel"));
  EXPECT_FALSE(writer.hasKey("Coins"));
  // The wipe counts once, though it drops two stored keys, and "sonido" is the second change. The
  // write of "Coins" made before the wipe no longer counts.
  EXPECT_EQ(writer.pendingChanges(), 2u);
  EXPECT_TRUE(Prefs(file_).hasKey("nivel"));

  ASSERT_TRUE(writer.save());
  Prefs reader(file_);
  EXPECT_FALSE(reader.hasKey("nivel"));
  EXPECT_FALSE(reader.hasKey("nivelTotal"));
  EXPECT_FALSE(reader.hasKey("Coins"));
  EXPECT_EQ(reader.getInt("sonido"), 1);
}

TEST_F(PrefsTest, AFlushWritesOnlyTheKeysThatChanged) {
  Prefs first(file_);
  first.setInt("nivel", 1);
  ASSERT_TRUE(first.save());

  Prefs second(file_);
  second.setInt("nivel", 9);
  ASSERT_TRUE(second.save());

  // `first` loaded "nivel" as 1 before `second` stored 9. If its flush wrote out all it holds, the
  // 1 would come back, so the reader must find 9.
  first.setInt("Coins", 3);
  ASSERT_TRUE(first.save());
  Prefs reader(file_);
  EXPECT_EQ(reader.getInt("nivel"), 9);
  EXPECT_EQ(reader.getInt("Coins"), 3);
}

}  // namespace
}  // namespace orb
