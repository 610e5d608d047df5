/*
 * Makes `save()` fail, either by locking the database or by putting a plain file where its folder
 * should be, then removes the obstacle and checks that a later `save()` writes what was held back.
 * The fixture first seeds "nivel" 1 and "Coins" 7, so a test can tell old values from new ones.
 * Results are read through a further `Prefs` on the same path, because the one under test also
 * answers from its unsaved changes. The log is cleared after seeding, so the warnings counted come
 * from the test itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/SqliteLock.h"
#include "tests/platform/prefs/TempFolder.h"
#include "tests/platform/prefs/UnsavedWarnings.h"

namespace orb {
namespace {

class PrefsFlushFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs seed(file_);
    seed.setInt("nivel", 1);
    seed.setInt("Coins", 7);
    ASSERT_TRUE(seed.save());
    Log::clear();
  }

  test::TempFolder folder_;
  const std::filesystem::path file_ = folder_.path() / "prefs.db";
};

TEST_F(PrefsFlushFailureTest, ALockedDatabaseFailsTheFlushWhichKeepsItsChangesForTheNextOne) {
  Prefs prefs(file_);
  prefs.setInt("nivel", 4);
  prefs.setString("EstrellasArray", "AQMAAAA=");
  prefs.deleteKey("Coins");

  test::SqliteLock lock(file_);
  ASSERT_TRUE(lock.acquire());
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::countLines(Log::Level::Warning, "progress will not be saved: " + file_.string() +
                                                      " is locked by another"),
            1u);
  // The overwritten "nivel", the new "EstrellasArray" and the deleted "Coins" make three: a delete
  // counts as a change too.
  EXPECT_EQ(prefs.pendingChanges(), 3u);
  EXPECT_EQ(prefs.getInt("nivel"), 4);
  EXPECT_FALSE(prefs.hasKey("Coins"));

  lock.release();
  Prefs during(file_);
  EXPECT_EQ(during.getInt("nivel"), 1);
  EXPECT_EQ(during.getInt("Coins"), 7);
  EXPECT_FALSE(during.hasKey("EstrellasArray"));

  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  Prefs after(file_);
  EXPECT_EQ(after.getInt("nivel"), 4);
  EXPECT_EQ(after.getString("EstrellasArray"), "AQMAAAA=");
  EXPECT_FALSE(after.hasKey("Coins"));
}

TEST_F(PrefsFlushFailureTest, AFailedDeleteAllIsRetriedByTheNextFlush) {
  Prefs prefs(file_);
  prefs.deleteAll();
  prefs.setInt("sonido", 0);

  test::SqliteLock lock(file_);
  ASSERT_TRUE(lock.acquire());
  EXPECT_FALSE(prefs.save());
  lock.release();
  // The seeded key is still in the file, so the failed flush did not carry out the delete by
  // itself.
  EXPECT_TRUE(Prefs(file_).hasKey("nivel"));

  ASSERT_TRUE(prefs.save());
  Prefs after(file_);
  EXPECT_FALSE(after.hasKey("nivel"));
  EXPECT_FALSE(after.hasKey("Coins"));
  EXPECT_TRUE(after.hasKey("sonido"));
}

TEST_F(PrefsFlushFailureTest, ChangesMadeWhileAFlushFailedAreWrittenWithTheRetry) {
  Prefs prefs(file_);
  prefs.setInt("nivel", 2);
  {
    test::SqliteLock lock(file_);
    ASSERT_TRUE(lock.acquire());
    EXPECT_FALSE(prefs.save());
  }
  prefs.setInt("nivel", 3);
  prefs.setInt("nivelTotal", 3);
  // "nivel" was set to 2 and then to 3 but counts once, so with "nivelTotal" there are two.
  EXPECT_EQ(prefs.pendingChanges(), 2u);

  ASSERT_TRUE(prefs.save());
  Prefs after(file_);
  EXPECT_EQ(after.getInt("nivel"), 3);
  EXPECT_EQ(after.getInt("nivelTotal"), 3);
}

TEST_F(PrefsFlushFailureTest, AStoreWhoseFolderCannotBeMadeKeepsItsChangesUntilItCanBe) {
  const std::filesystem::path blocker = folder_.path() / "not-a-folder";
  test::writeBytes(blocker, "plain file");
  Prefs prefs(blocker / "prefs.db");
  // Opening already logs the warning, and the two failed flushes below must not add another.
  EXPECT_EQ(test::unsavedWarnings(), 1u);

  prefs.setInt("nivel", 5);
  EXPECT_EQ(prefs.getInt("nivel"), 5);
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::unsavedWarnings(), 1u);
  EXPECT_EQ(prefs.pendingChanges(), 1u);

  std::filesystem::remove(blocker);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(blocker / "prefs.db").getInt("nivel"), 5);
}

}  // namespace
}  // namespace orb
