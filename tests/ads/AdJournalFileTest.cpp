/*
 * Checks the journal file on disk: appending lines up to a byte cap, moving a full file aside, and
 * reading back a file with damaged lines. Each JSON line in the cap tests takes 10 bytes with its
 * newline, so the caps can be followed by counting lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/AdJournalFile.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

namespace fs = std::filesystem;

TEST(AdJournalFileTest, TheOldFileSitsBesideTheJournal) {
  EXPECT_EQ(AdJournalFile::oldFileOf("/d/ads-journal.jsonl"), fs::path("/d/ads-journal.1.jsonl"));
}

TEST(AdJournalFileTest, ALineThatWouldPassTheCapMovesTheFileAsideReplacingTheOldOne) {
  TempFolder folder;
  const fs::path file = folder.path() / "j.jsonl";
  AdJournalFile journal(file, 20);
  ASSERT_TRUE(journal.append(R"({"seq":1})"));  // 10 bytes with its newline
  ASSERT_TRUE(journal.append(R"({"seq":2})"));  // 20: at the cap, still this file
  ASSERT_TRUE(journal.append(R"({"seq":3})"));  // would be 30: a new file
  EXPECT_EQ(readFile(AdJournalFile::oldFileOf(file)), "{\"seq\":1}\n{\"seq\":2}\n");
  EXPECT_EQ(readFile(file), "{\"seq\":3}\n");
  ASSERT_TRUE(journal.append(R"({"seq":4})"));
  ASSERT_TRUE(journal.append(R"({"seq":5})"));
  EXPECT_EQ(readFile(AdJournalFile::oldFileOf(file)), "{\"seq\":3}\n{\"seq\":4}\n");
  EXPECT_EQ(readFile(file), "{\"seq\":5}\n");
}

TEST(AdJournalFileTest, AReopenedJournalCountsWhatTheFileAlreadyHolds) {
  TempFolder folder;
  const fs::path file = folder.path() / "j.jsonl";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // journal opens the file.
  std::ofstream(file) << "{\"seq\":1}\n{\"seq\":2}\n";
  // The file holds 20 bytes and 10 more would pass 25. A journal that counted from zero would
  // append here instead.
  AdJournalFile journal(file, 25);
  ASSERT_TRUE(journal.append(R"({"seq":3})"));
  EXPECT_EQ(readFile(file), "{\"seq\":3}\n");
  EXPECT_EQ(readFile(AdJournalFile::oldFileOf(file)), "{\"seq\":1}\n{\"seq\":2}\n");
}

TEST(AdJournalFileTest, AFileThatCannotBeOpenedRefusesTheLine) {
  TempFolder folder;
  AdJournalFile journal(folder.path() / "missing" / "j.jsonl", 100);
  EXPECT_FALSE(journal.append("{}"));
}

TEST(AdJournalFileTest, ReadingSkipsTornAndStrayLinesAndCountsThem) {
  struct Case {
    const char* text;
    std::size_t lines;
    int skipped;
  };
  // In the last case the array and the text that is not JSON count as skipped, while the blank
  // line counts as neither read nor skipped.
  const Case cases[] = {
      {"", 0, 0},
      {"{\"seq\":1}\n{\"seq\":2}\n", 2, 0},
      {"{\"seq\":1}\n{\"seq\":2,\"ev", 1, 1},  // torn by a crash
      {"{\"seq\":1}\n\n[1,2]\nnot json\n{\"seq\":2}\n", 2, 2},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "j.jsonl";
    std::ofstream(file) << c.text;
    const AdJournalFile::Contents contents = AdJournalFile::read(file);
    EXPECT_EQ(contents.lines.size(), c.lines) << c.text;
    EXPECT_EQ(contents.skipped, c.skipped) << c.text;
  }
  EXPECT_TRUE(AdJournalFile::read("/no/such/journal.jsonl").lines.empty());
}

}  // namespace
}  // namespace orb::test
