/*
 * Opens stores on files that are missing, damaged or locked and checks what becomes of the file
 * and of the store. A damaged file must be moved aside byte for byte, together with its "-wal"
 * file, and replaced by an empty store that can save. A locked file may be perfectly good, so it
 * must stay where it is. The damaged contents are either made up or cut from a real store built at
 * a scratch path, and the copies moved aside are found by listing the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/AsideFiles.h"
#include "tests/platform/prefs/SqliteLock.h"
#include "tests/platform/prefs/TempFolder.h"
#include "tests/platform/prefs/UnsavedWarnings.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using test::asideFiles;

// The generator has a fixed seed, so a given size yields the same bytes in each run and a failure
// can be repeated.
std::string randomBytes(std::size_t size) {
  std::mt19937 random(1234);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random() & 0xff);
  }
  return bytes;
}

// The bytes of a real store holding enough keys to span several pages.
std::string databaseBytes(const fs::path& scratch) {
  {
    // The block closes the store before its file is read. SQLite folds the write-ahead log into
    // the main file when the last connection closes; until then the keys could be missing from the
    // bytes returned.
    Prefs prefs(scratch);
    // The values alone take 300 * 40 = 12000 bytes, which is more than two pages of 4096.
    for (int i = 0; i < 300; ++i) {
      prefs.setString("key" + std::to_string(i), std::string(40, 'x'));
    }
    prefs.save();
  }
  return test::readBytes(scratch);
}

class PrefsRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }

  test::TempFolder folder_;
  const fs::path file_ = folder_.path() / "prefs.db";
};

TEST_F(PrefsRecoveryTest, AMissingFileStartsEmptyWithoutComplaint) {
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.hasKey("nivel"));
  EXPECT_TRUE(fs::exists(file_));
  EXPECT_TRUE(Log::entries().empty());
}

struct DamagedCase {
  const char* name;
  // The damaged content; `scratch` is a free path for building it.
  std::function<std::string(const fs::path& scratch)> bytes;
};

class PrefsDamagedFileTest : public PrefsRecoveryTest,
                             public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideIntactAndTheStoreStartsEmpty) {
  const std::string bytes = GetParam().bytes(folder_.path() / "scratch.db");
  test::writeBytes(file_, bytes);
  // Building the content may open a store of its own, so the log is cleared again before the one
  // under test opens.
  Log::clear();

  Prefs prefs(file_);
  EXPECT_FALSE(prefs.hasKey("key0"));
  EXPECT_EQ(Log::count("cannot be read"), 1u);
  EXPECT_EQ(Log::entries().back().level, Log::Level::Error);
  const std::vector<fs::path> aside = asideFiles(folder_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(Log::contains(aside[0].string()));
  EXPECT_TRUE(test::readBytes(aside[0]) == bytes);

  prefs.setInt("nivel", 2);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(file_).getInt("nivel"), 2);
  // Compared again after a flush, to show that the new store does not write to the copy.
  EXPECT_TRUE(test::readBytes(aside[0]) == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, PrefsDamagedFileTest,
    ::testing::Values(
        DamagedCase{"RandomBytes", [](const fs::path&) { return randomBytes(4096); }},
        DamagedCase{"TextFile",
                    [](const fs::path&) { return std::string("nivel=3\nnivelTotal=7\n"); }},
        DamagedCase{"DatabaseCutInHalf",
                    [](const fs::path& scratch) {
                      const std::string whole = databaseBytes(scratch);
                      // The first half still starts with a valid database header, so the damage is
                      // not visible from the first bytes.
                      return whole.substr(0, whole.size() / 2);
                    }},
        DamagedCase{"DatabaseCutToOneByte",
                    [](const fs::path& scratch) { return databaseBytes(scratch).substr(0, 1); }},
        DamagedCase{"DatabaseWithARandomPage",
                    [](const fs::path& scratch) {
                      constexpr std::size_t kPageSize = 4096;
                      std::string bytes = databaseBytes(scratch);
                      // Overwrites bytes 4096 to 8191, the second page, and leaves the header page
                      // and the file size as they were.
                      return bytes.replace(kPageSize, kPageSize, randomBytes(kPageSize));
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsRecoveryTest, AnEarlierCopyMovedAsideIsNeverOverwritten) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  std::vector<fs::path> earlier;
  // Takes the names for the current second and the next five, six in all: from 1000 it would take
  // 1000 to 1005. A store that opens within that time finds the name for its second in use.
  for (auto second = now; second <= now + 5; ++second) {
    earlier.push_back(folder_.path() / ("prefs.db.corrupt-" + std::to_string(second)));
    test::writeBytes(earlier.back(), "earlier copy");
  }
  test::writeBytes(file_, "not a database either");

  Prefs prefs(file_);
  for (const fs::path& copy : earlier) {
    EXPECT_EQ(test::readBytes(copy), "earlier copy") << copy;
  }
  const std::vector<fs::path> aside = asideFiles(folder_.path());
  // The six earlier copies and the new one make seven.
  ASSERT_EQ(aside.size(), earlier.size() + 1);
  EXPECT_EQ(std::count_if(
                aside.begin(), aside.end(),
                [](const fs::path& p) { return test::readBytes(p) == "not a database either"; }),
            1);
}

TEST_F(PrefsRecoveryTest, TheDamagedFilesJournalMovesAsideWithIt) {
  const std::string journal = randomBytes(600);
  test::writeBytes(file_, "not a database");
  test::writeBytes(fs::path(file_.string() + "-wal"), journal);

  Prefs prefs(file_);
  const std::vector<fs::path> aside = asideFiles(folder_.path());
  ASSERT_EQ(aside.size(), 1u);
  // The journal keeps its "-wal" suffix after the new name of the database, which is where SQLite
  // looks for it.
  EXPECT_EQ(test::readBytes(fs::path(aside[0].string() + "-wal")), journal);
  prefs.setInt("nivel", 1);
  EXPECT_TRUE(prefs.save());
}

TEST_F(PrefsRecoveryTest, ALockedFileStaysInPlaceAndTheStoreWorksInMemoryOnly) {
  test::SqliteLock lock(file_);
  // With a rollback journal, an exclusive lock keeps readers out too; in WAL mode they could still
  // read.
  ASSERT_TRUE(lock.exec("PRAGMA journal_mode=DELETE"));
  // No `Prefs` has opened this file yet, so the table is made by hand. Its columns must match what
  // the store reads: the row of kind 1 with `int_value` 12 has to come back as the int 12 at the
  // end.
  ASSERT_TRUE(
      lock.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "int_value INTEGER, text_value TEXT);"
                "INSERT INTO prefs VALUES('nivelTotal', 1, 12, NULL)"));
  ASSERT_TRUE(lock.acquire());

  Prefs prefs(file_);
  EXPECT_TRUE(Log::contains("the store works in memory only"));
  EXPECT_TRUE(asideFiles(folder_.path()).empty());
  prefs.setInt("nivelTotal", 1);
  EXPECT_FALSE(prefs.save());

  lock.release();
  // Releasing the lock does not bring this store back to the file. It opened without seeing the
  // stored 12, so its own 1 must not replace it.
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::unsavedWarnings(), 1u);
  EXPECT_EQ(Prefs(file_).getInt("nivelTotal"), 12);
}

}  // namespace
}  // namespace orb
