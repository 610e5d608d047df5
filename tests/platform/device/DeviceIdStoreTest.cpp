/*
 * Exercises DeviceIdStore on real folders: a test builds a store in a temporary folder, asks for
 * the id, and compares the returned text with the bytes and permission bits left on disk. Building
 * a second store on the same folder stands in for a later run of the program, so persistence is
 * checked without restarting anything. The log is shared state, so it is emptied before a test
 * that searches it.
 */
#include "platform/device/DeviceIdStore.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  // lstat looks at the entry itself, so a symbolic link would show its own mode and not that of
  // its target.
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  // The mask drops the file type but keeps the setuid, setgid and sticky bits, so comparing with
  // 0600 also proves those are clear.
  return info.st_mode & 07777;
}

bool isHexId(const std::string& id) {
  return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

class DeviceIdStoreTest : public testing::Test {
 protected:
  void SetUp() override { Log::clear(); }
  fs::path file() const { return folder_.path() / DeviceIdStore::kFileName; }
  test::TempFolder folder_;
};

TEST_F(DeviceIdStoreTest, NewIdIsThirtyTwoHexDigitsKeptInAnOwnerOnlyFile) {
  std::string id = DeviceIdStore(folder_.path()).id();
  EXPECT_TRUE(isHexId(id)) << id;
  EXPECT_EQ(readFile(file()), id);
  EXPECT_EQ(modeOf(file()), 0600u);
}

TEST_F(DeviceIdStoreTest, LeavesNoTemporaryFileBehind) {
  DeviceIdStore(folder_.path()).id();
  // Lists whatever the folder holds, so a leftover under any name would raise the size above one.
  std::vector<fs::path> entries(fs::directory_iterator(folder_.path()), fs::directory_iterator());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename(), DeviceIdStore::kFileName);
}

TEST_F(DeviceIdStoreTest, SecondStoreOnTheSameFolderReadsTheSameId) {
  std::string first = DeviceIdStore(folder_.path()).id();
  DeviceIdStore second(folder_.path());
  EXPECT_EQ(second.id(), first);
  EXPECT_EQ(second.id(), first);
}

TEST_F(DeviceIdStoreTest, DifferentFoldersGetDifferentIds) {
  test::TempFolder other;
  EXPECT_NE(DeviceIdStore(folder_.path()).id(), DeviceIdStore(other.path()).id());
}

TEST_F(DeviceIdStoreTest, MissingFolderIsCreatedOwnerOnly) {
  fs::path nested = folder_.path() / "data" / "orbwright";
  std::string id = DeviceIdStore(nested).id();
  EXPECT_TRUE(isHexId(id));
  EXPECT_EQ(modeOf(nested), 0700u);
  EXPECT_EQ(readFile(nested / DeviceIdStore::kFileName), id);
}

TEST_F(DeviceIdStoreTest, IdWithATrailingNewlineIsKept) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  // One trailing newline is tolerated: this file has 33 bytes and still yields the 32 digits,
  // while two newlines count as malformed below.
  writeFile(file(), id + "\n");
  EXPECT_EQ(DeviceIdStore(folder_.path()).id(), id);
}

class MalformedDeviceId : public testing::TestWithParam<std::string> {
 protected:
  test::TempFolder folder_;
};

TEST_P(MalformedDeviceId, IsReplacedByANewStoredIdAndLogged) {
  Log::clear();
  fs::path file = folder_.path() / DeviceIdStore::kFileName;
  // The file is then opened up to mode 0644, so the later check for 0600 shows that replacing the
  // contents also narrows the permissions.
  writeFile(file, GetParam());
  ::chmod(file.c_str(), 0644);
  std::string id = DeviceIdStore(folder_.path()).id();
  EXPECT_TRUE(isHexId(id)) << id;
  EXPECT_EQ(readFile(file), id);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_TRUE(Log::contains("malformed"));
  // A further store must read the replacement back, not make another one.
  EXPECT_EQ(DeviceIdStore(folder_.path()).id(), id);
}

// Near misses: 31 digits, 33 digits, upper case, a final g outside the hex range, and one newline
// too many.
INSTANTIATE_TEST_SUITE_P(BadContents, MalformedDeviceId,
                         testing::Values("", "not an id", "0123456789abcdef0123456789abcde",
                                         "0123456789abcdef0123456789abcdef0",
                                         "0123456789ABCDEF0123456789ABCDEF",
                                         "0123456789abcdef0123456789abcdeg",
                                         "0123456789abcdef0123456789abcdef\n\n"));

TEST_F(DeviceIdStoreTest, SymbolicLinkInPlaceOfTheFileIsReplacedNotFollowed) {
  fs::path target = folder_.path() / "elsewhere";
  // A well-formed id, so its format gives no reason to reject it; only the link does.
  const std::string foreign = "fedcba9876543210fedcba9876543210";
  writeFile(target, foreign);
  fs::create_symlink(target, file());
  std::string id = DeviceIdStore(folder_.path()).id();
  EXPECT_NE(id, foreign);
  EXPECT_FALSE(fs::is_symlink(file()));
  EXPECT_EQ(readFile(file()), id);
  EXPECT_EQ(readFile(target), foreign);
}

TEST_F(DeviceIdStoreTest, UnusableFolderGivesAnIdForThisRunOnlyAndLogs) {
  // A plain file as the parent makes creating "data" fail even for root, whom permission bits
  // would not stop.
  fs::path blocker = folder_.path() / "plain-file";
  writeFile(blocker, "x");
  DeviceIdStore store(blocker / "data");
  std::string id = store.id();
  EXPECT_TRUE(isHexId(id)) << id;
  EXPECT_EQ(store.id(), id);
  EXPECT_TRUE(Log::contains("for this run only"));
  EXPECT_NE(DeviceIdStore(blocker / "data").id(), id);
}

}  // namespace
}  // namespace orb
