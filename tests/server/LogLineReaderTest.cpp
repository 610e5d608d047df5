/*
 * Checks how a log file is split into lines under a limit on their length. linesOf() writes a text
 * to a file, reads it back through the reader's callback and returns what was handed over, with a
 * marker in place of a line that was too long.
 */
#include "server/LogLineReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LogLineReaderTest : public ::testing::Test {
 protected:
  // The lines read from a file holding `text`, a line too long as "(too long)".
  std::vector<std::string> linesOf(const std::string& text, std::size_t maxLineBytes) {
    std::ofstream(file, std::ios::binary) << text;
    std::vector<std::string> lines;
    std::string error;
    EXPECT_TRUE(LogLineReader(maxLineBytes)
                    .read(
                        file,
                        [&lines](const LogLine& line) {
                          // Makes a string of its own for the list, which then does not depend on
                          // how long the reader keeps its text.
                          lines.push_back(line.tooLong ? "(too long)" : std::string(line.text));
                        },
                        error))
        << error;
    return lines;
  }

  orb::test::TempFolder folder;
  std::filesystem::path file = folder.path() / "lines.log";
};

TEST_F(LogLineReaderTest, GivesEachLineWithoutItsLineEndAndALastLineWithoutOne) {
  EXPECT_THAT(linesOf("a\n\nbc\nd", 16), ElementsAre("a", "", "bc", "d"));
  EXPECT_THAT(linesOf("a\n", 16), ElementsAre("a"));
  EXPECT_THAT(linesOf("", 16), ElementsAre());
}

TEST_F(LogLineReaderTest, JoinsALineThatSpansReadBlocks) {
  // The limit passed below is exactly this length, so the line must come back whole.
  const std::string longLine(200 * 1024, 'y');
  EXPECT_THAT(linesOf("a\n" + longLine + "\nb\n", longLine.size()),
              ElementsAre("a", longLine, "b"));
}

TEST_F(LogLineReaderTest, PassesOverALineLongerThanItKeepsAndGoesOn) {
  // With a limit of 4, "abcd" just fits and "abcde" is one byte too long. The limit does not count
  // the line end.
  EXPECT_THAT(linesOf("abcd\nabcde\nab\n", 4), ElementsAre("abcd", "(too long)", "ab"));
  const std::string longLine(300 * 1024, 'z');
  // The rest of an overlong line must be dropped up to its line end, not handed over as further
  // lines.
  EXPECT_THAT(linesOf(longLine + "\nok", 1024), ElementsAre("(too long)", "ok"));
}

TEST_F(LogLineReaderTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(LogLineReader(16).read(
      folder.path() / "missing.log", [](const LogLine&) {}, error));
  EXPECT_THAT(error, HasSubstr("missing.log"));
}

}  // namespace
}  // namespace orb::server::test
