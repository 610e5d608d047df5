/*
 * Runs the store on a `FullDisk` to check that running out of room neither loses stored progress
 * nor drops unsaved changes. The usual path is: the fixture seeds a file with room, the test calls
 * `fill()`, changes a `Prefs` and sees `save()` fail, then calls `makeRoom()` and expects the same
 * `Prefs` to save everything. A new `Prefs` on the path then shows what the file holds. Log counts
 * run from the end of seeding and check that a full disk gives one warning however often a flush
 * fails.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/AsideFiles.h"
#include "tests/platform/prefs/FullDisk.h"
#include "tests/platform/prefs/TempFolder.h"
#include "tests/platform/prefs/UnsavedWarnings.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// Stops at the parenthesis, so the tests do not depend on the detail that follows it.
constexpr const char* kFullWarning = "progress will not be saved: the disk is full (";

class PrefsFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs seed(file_);
    seed.setInt("nivel", 3);
    seed.setInt("nivelTotal", 5);
    seed.setString("EstrellasArray", "AQMAAAA=");
    seed.setInt("Coins", 7);
    ASSERT_TRUE(seed.save());
    Log::clear();
  }

  static void expectSeeded(const Prefs& prefs) {
    EXPECT_EQ(prefs.getInt("nivel"), 3);
    EXPECT_EQ(prefs.getInt("nivelTotal"), 5);
    EXPECT_EQ(prefs.getString("EstrellasArray"), "AQMAAAA=");
    EXPECT_EQ(prefs.getInt("Coins"), 7);
  }

  // Overwrites a key, adds one and deletes one.
  static void change(Prefs& prefs) {
    prefs.setInt("nivel", 4);
    prefs.setInt("sonido", 0);
    prefs.deleteKey("Coins");
  }

  // The seeded values with `change` applied: "nivelTotal" and "EstrellasArray" were only read.
  static void expectChanged(const Prefs& prefs) {
    EXPECT_EQ(prefs.getInt("nivel"), 4);
    EXPECT_EQ(prefs.getInt("nivelTotal"), 5);
    EXPECT_EQ(prefs.getString("EstrellasArray"), "AQMAAAA=");
    // "sonido" is stored as 0, which `getInt` also gives for an absent key, so its presence is
    // what gets checked.
    EXPECT_TRUE(prefs.hasKey("sonido"));
    EXPECT_FALSE(prefs.hasKey("Coins"));
  }

  test::TempFolder folder_;
  const fs::path file_ = folder_.path() / "prefs.db";
  // Being a fixture member, it is in place before `SetUp` seeds the file and is destroyed after
  // the `Prefs` objects local to a test, so their connections do not outlive the VFS they use.
  test::FullDisk disk_;
};

enum class Fills { BeforeTheStoreOpens, WhileTheStoreIsOpen };

class PrefsFullDiskFillsTest : public PrefsFullDiskTest,
                               public ::testing::WithParamInterface<Fills> {};

TEST_P(PrefsFullDiskFillsTest, TheStoredProgressStaysAndTheChangesAreSavedOnceThereIsRoom) {
  if (GetParam() == Fills::BeforeTheStoreOpens) {
    disk_.fill();
  }
  Prefs prefs(file_);
  // For `BeforeTheStoreOpens` this repeats the earlier call; for `WhileTheStoreIsOpen` it is the
  // moment the disk fills, after the constructor had room.
  disk_.fill();
  expectSeeded(prefs);

  change(prefs);
  for (int flush = 0; flush < 3; ++flush) {
    EXPECT_FALSE(prefs.save());
  }
  EXPECT_EQ(test::countLines(Log::Level::Warning, kFullWarning), 1u);
  // Counts the warning whatever its reason, so a second one that blames something other than the
  // disk fails here.
  EXPECT_EQ(Log::count("progress will not be saved"), 1u);
  EXPECT_EQ(test::savedAgainLines(), 0u);
  EXPECT_EQ(prefs.pendingChanges(), 3u);
  expectChanged(prefs);
  // A full disk must not be mistaken for a damaged file, which would be moved aside.
  EXPECT_TRUE(test::asideFiles(folder_.path()).empty());

  disk_.makeRoom();
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  EXPECT_EQ(test::savedAgainLines(), 1u);
  expectChanged(Prefs(file_));
}

INSTANTIATE_TEST_SUITE_P(When, PrefsFullDiskFillsTest,
                         ::testing::Values(Fills::BeforeTheStoreOpens, Fills::WhileTheStoreIsOpen),
                         [](const ::testing::TestParamInfo<Fills>& info) {
                           return info.param == Fills::BeforeTheStoreOpens
                                      ? std::string("BeforeTheStoreOpens")
                                      : std::string("WhileTheStoreIsOpen");
                         });

TEST_F(PrefsFullDiskTest, CommitsThatACrashLeftInTheWalAreReadWithoutARoomyShm) {
  // The writer needs its own process: `_exit` skips the destructor of `writer`, so the connection
  // is never closed and SQLite does not fold the "-wal" file into the database and delete it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs writer(file_);
    writer.setInt("nivel", 8);
    _exit(writer.save() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::file_size(file_.string() + "-wal") > 0);
  // With the "-shm" file gone, the next connection would have to create and grow it, which the
  // full disk refuses.
  fs::remove(file_.string() + "-shm");

  disk_.fill();
  Prefs prefs(file_);
  EXPECT_EQ(test::countLines(Log::Level::Warning, kFullWarning), 1u);
  // The child committed 8 over the seeded 3, so reading 8 shows that the log left behind was used.
  EXPECT_EQ(prefs.getInt("nivel"), 8);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 5);
}

TEST_F(PrefsFullDiskTest, EachTimeTheDiskFillsUpOneWarningIsLoggedAndOneLineWhenSavingWorks) {
  Prefs prefs(file_);
  for (int episode = 1; episode <= 2; ++episode) {
    disk_.fill();
    prefs.setInt("nivel", 10 + episode);
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    // The log is not cleared between episodes, so the count equals the episode number: 1, then 2.
    EXPECT_EQ(test::unsavedWarnings(), static_cast<std::size_t>(episode));
    disk_.makeRoom();
    EXPECT_TRUE(prefs.save());
    // A second flush that works must not log again that saving is back.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(test::savedAgainLines(), static_cast<std::size_t>(episode));
  }
  EXPECT_EQ(Prefs(file_).getInt("nivel"), 12);
}

TEST_F(PrefsFullDiskTest, AStoreThatCannotBeCreatedIsCreatedByTheFirstFlushWithRoom) {
  const fs::path fresh = folder_.path() / "fresh.db";
  disk_.fill();
  Prefs prefs(fresh);
  EXPECT_FALSE(prefs.hasKey("nivel"));
  prefs.setInt("nivel", 2);
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::countLines(Log::Level::Warning, kFullWarning), 1u);

  disk_.makeRoom();
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(fresh).getInt("nivel"), 2);
}

TEST_F(PrefsFullDiskTest, ADamagedFileIsStillMovedAsideAndAFreshOneIsMadeOnceThereIsRoom) {
  test::writeBytes(file_, "not a database");
  disk_.fill();
  Prefs prefs(file_);
  const std::vector<fs::path> aside = test::asideFiles(folder_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::readBytes(aside[0]), "not a database");
  EXPECT_FALSE(prefs.hasKey("nivel"));
  EXPECT_EQ(test::countLines(Log::Level::Warning, kFullWarning), 1u);

  prefs.setInt("nivel", 1);
  EXPECT_FALSE(prefs.save());
  disk_.makeRoom();
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(file_).getInt("nivel"), 1);
  // Still one: creating the fresh store moved nothing else aside.
  EXPECT_EQ(test::asideFiles(folder_.path()).size(), 1u);
}

}  // namespace
}  // namespace orb
