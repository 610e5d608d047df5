/*
 * Takes write permission away from the store's file or its folder and checks that stored values
 * can still be read while changes wait in memory. `WriteProtection` is applied after the fixture
 * has seeded the file and before the `Prefs` under test opens it, so the store meets the refusal
 * at opening. Once the protection is lifted, the same `Prefs` must save, and a later one must be
 * able to read and write.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/TempFolder.h"
#include "tests/platform/prefs/UnsavedWarnings.h"
#include "tests/platform/prefs/WriteProtection.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// One thing to protect. `target` is a plain function pointer, so the lambdas given for it cannot
// capture anything.
struct ProtectedCase {
  const char* name;
  // What loses its write permission, for the store's `file`.
  fs::path (*target)(const fs::path& file);
};

class PrefsReadOnlyTest : public ::testing::TestWithParam<ProtectedCase> {
 protected:
  void SetUp() override {
    Prefs seed(file_);
    seed.setInt("nivelTotal", 9);
    seed.setString("EstrellasArray", "AQMAAAA=");
    seed.setInt("Coins", 7);
    ASSERT_TRUE(seed.save());
    Log::clear();
  }

  test::TempFolder folder_;
  const fs::path file_ = folder_.path() / "prefs.db";
};

TEST_P(PrefsReadOnlyTest, TheStoredProgressIsReadAndTheChangesAreSavedOnceWritingIsAllowed) {
  test::WriteProtection protection(GetParam().target(file_));
  // Some processes, such as those run by root, ignore file modes; nothing would be refused then
  // and the expected failures below would not happen.
  if (!protection.holds()) {
    GTEST_SKIP() << "this process writes despite the file modes";
  }
  Prefs prefs(file_);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 9);
  EXPECT_EQ(prefs.getString("EstrellasArray"), "AQMAAAA=");
  EXPECT_EQ(prefs.getInt("Coins"), 7);

  prefs.setInt("nivelTotal", 10);
  prefs.deleteKey("Coins");
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::countLines(Log::Level::Warning, "progress will not be saved: " + file_.string() +
                                                      " or its folder is read-only ("),
            1u);
  EXPECT_EQ(Log::count("progress will not be saved"), 1u);
  // The overwritten "nivelTotal" and the deleted "Coins".
  EXPECT_EQ(prefs.pendingChanges(), 2u);

  protection.lift();
  // A file made while writing was refused would take the main file's read-only mode and keep
  // every later connection from writing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
    EXPECT_NE(entry.status().permissions() & fs::perms::owner_write, fs::perms::none)
        << entry.path();
  }
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(test::savedAgainLines(), 1u);
  Prefs after(file_);
  EXPECT_EQ(after.getInt("nivelTotal"), 10);
  EXPECT_EQ(after.getString("EstrellasArray"), "AQMAAAA=");
  EXPECT_FALSE(after.hasKey("Coins"));
  // Reading back is not enough: a connection opened after the protection must be able to write as
  // well.
  after.setInt("nivel", 2);
  EXPECT_TRUE(after.save());
}

// SQLite creates its journal files next to the database, so a protected folder hinders it even
// when the file itself is writable; the second case is the reverse.
INSTANTIATE_TEST_SUITE_P(
    Protected, PrefsReadOnlyTest,
    ::testing::Values(ProtectedCase{"TheFolder",
                                    [](const fs::path& file) { return file.parent_path(); }},
                      ProtectedCase{"TheFile", [](const fs::path& file) { return file; }}),
    [](const ::testing::TestParamInfo<ProtectedCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace orb
