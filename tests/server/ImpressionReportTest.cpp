/*
 * Checks the figures counted from request logs. Most tests write log files with lines from
 * impressionLine() and read them through ofLog(), which also finds the rotated files beside the
 * log; the others pass single lines to addLine(). Each line raises the line count, and one that is
 * not a usable record also raises the skipped count. An impression adds to its day and then either
 * to the row for its key or to the unlisted count, so the totals can be checked against each
 * other.
 */
#include "server/ImpressionReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImpressionLog.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

namespace fs = std::filesystem;
using Key = ImpressionReport::Key;
using ::testing::ElementsAre;
using ::testing::Pair;

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the report reads it. Binary mode keeps the line ends as written.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class ImpressionReportTest : public ::testing::Test {
 protected:
  orb::test::TempFolder folder;
  // Names the log without creating it; tests that need the file write it, and others leave it
  // missing. It must come after `folder`, whose path it uses.
  fs::path log = folder.path() / "requests.log";
};

TEST_F(ImpressionReportTest, AKnownLogGivesKnownFiguresPerDayAndDimension) {
  std::string text;
  // Three equal lines must add up in one row with the count 3. The lines after the loop differ
  // from them in country and language, in resource and placement, in campaign or in day, so each
  // starts a row of its own.
  for (int i = 0; i < 3; ++i) {
    text += impressionLine(1, "tumbleway", "tw-banner", "ub-1", "ES", "es");
  }
  text += impressionLine(1, "tumbleway", "tw-banner", "ub-1", "DE", "de");
  text += impressionLine(1, "tumbleway", "tw-inter", "ub-2", "ES", "es");
  text += impressionLine(1, "lanternfall", "lf-inter", "ub-2", "ES", "es");
  text += impressionLine(2, "tumbleway", "tw-banner", "ub-1", "ES", "es");
  text += impressionLine(2, "defecto", "bannerDefecto", "ub-1", "ES", "es");
  // Not impressions: a page that was not served, a HEAD, and a request of another endpoint.
  text += impressionLine(2, "tumbleway", "tw-banner", "ub-1", "ES", "es", 404);
  text += impressionLine(2, "tumbleway", "tw-banner", "ub-1", "ES", "es", 200, "HEAD");
  // The time of this line does not matter, since it is not an impression and adds no day to the
  // report.
  text += formatRequestLine({"GET", "/get_app_cliente", {{"id", "41"}}, 200, {}},
                            std::chrono::system_clock::now()) +
          "\n";
  writeFile(log, text);

  const ImpressionReport report = ImpressionReport::ofLog(log);
  // Three lines from the loop, five more impressions and three lines that are not impressions make
  // 11. Those three are sound records, so they are not counted as skipped.
  EXPECT_EQ(report.lines(), 11u);
  EXPECT_EQ(report.skipped(), 0u);
  EXPECT_EQ(report.impressions(), 8u);
  EXPECT_EQ(report.unlisted(), 0u);
  EXPECT_THAT(report.days(), ElementsAre(Pair("2024-05-01", 6u), Pair("2024-05-02", 2u)));
  // Rows come sorted by the parts of the key in order: the day first, then the campaign, and so
  // on, which puts "DE" before "ES" within the same banner.
  EXPECT_THAT(
      report.rows(),
      ElementsAre(Pair(Key{"2024-05-01", "lanternfall", "lf-inter", "ub-2", "ES", "es"}, 1u),
                  Pair(Key{"2024-05-01", "tumbleway", "tw-banner", "ub-1", "DE", "de"}, 1u),
                  Pair(Key{"2024-05-01", "tumbleway", "tw-banner", "ub-1", "ES", "es"}, 3u),
                  Pair(Key{"2024-05-01", "tumbleway", "tw-inter", "ub-2", "ES", "es"}, 1u),
                  Pair(Key{"2024-05-02", "defecto", "bannerDefecto", "ub-1", "ES", "es"}, 1u),
                  Pair(Key{"2024-05-02", "tumbleway", "tw-banner", "ub-1", "ES", "es"}, 1u)));
  EXPECT_THAT(report.files(), ElementsAre(log));
  EXPECT_TRUE(report.problems().empty());
}

TEST_F(ImpressionReportTest, RotatedFilesAreReadOldestFirstAndOtherNamesAreLeftAlone) {
  // A higher number is an older file, so ".2" holds day 1, ".1" day 2 and the current log day 3.
  writeFile(folder.path() / "requests.log.2", impressionLine(1, "a", "r", "p", "ES", "es"));
  writeFile(folder.path() / "requests.log.1", impressionLine(2, "b", "r", "p", "ES", "es"));
  writeFile(log, impressionLine(3, "c", "r", "p", "ES", "es"));
  // Not rotations of the log: another spelling of a number, another suffix, a folder.
  writeFile(folder.path() / "requests.log.01", impressionLine(4, "x", "r", "p", "ES", "es"));
  writeFile(folder.path() / "requests.log.1.gz", impressionLine(4, "x", "r", "p", "ES", "es"));
  writeFile(folder.path() / "other.log.1", impressionLine(4, "x", "r", "p", "ES", "es"));
  fs::create_directory(folder.path() / "requests.log.3");

  const ImpressionReport report = ImpressionReport::ofLog(log);
  // The order is checked on the files, because the days come out sorted whatever order the files
  // are read in.
  EXPECT_THAT(report.files(),
              ElementsAre(fs::path(log.string() + ".2"), fs::path(log.string() + ".1"), log));
  // The files with other names hold day 4, which would show up here if one of them were read.
  EXPECT_THAT(report.days(),
              ElementsAre(Pair("2024-05-01", 1u), Pair("2024-05-02", 1u), Pair("2024-05-03", 1u)));
  EXPECT_EQ(report.impressions(), 3u);
}

TEST_F(ImpressionReportTest, ARotatedLogWhoseCurrentFileIsGoneIsStillRead) {
  writeFile(folder.path() / "requests.log.1", impressionLine(2, "b", "r", "p", "ES", "es"));
  const ImpressionReport report = ImpressionReport::ofLog(log);
  EXPECT_EQ(report.files().size(), 1u);
  EXPECT_EQ(report.impressions(), 1u);
}

TEST_F(ImpressionReportTest, NoFileGivesAnEmptyReport) {
  const ImpressionReport report = ImpressionReport::ofLog(log);
  EXPECT_TRUE(report.files().empty());
  EXPECT_EQ(report.lines(), 0u);
}

TEST_F(ImpressionReportTest, ATornLastLineIsSkippedAndAWholeOneWithoutItsLineEndCounts) {
  std::string whole = impressionLine(1, "a", "r", "p", "ES", "es");
  whole.pop_back();
  // The first 60 characters break off inside the JSON object, as when a write is cut short.
  const std::string torn = impressionLine(1, "b", "r", "p", "ES", "es").substr(0, 60);
  // The torn text ends the rotated file, and the current log follows it. It must count as a line
  // of its own and not be joined to the next file's first line: three lines, one skipped, and two
  // impressions in the same row.
  writeFile(folder.path() / "requests.log.1", impressionLine(1, "a", "r", "p", "ES", "es") + torn);
  writeFile(log, whole);

  const ImpressionReport report = ImpressionReport::ofLog(log);
  EXPECT_EQ(report.lines(), 3u);
  EXPECT_EQ(report.skipped(), 1u);
  EXPECT_THAT(report.rows(), ElementsAre(Pair(Key{"2024-05-01", "a", "r", "p", "ES", "es"}, 2u)));
}

TEST_F(ImpressionReportTest, ALineTooLongToKeepIsSkippedAndTheNextIsRead) {
  // One byte over the limit. The line is still counted, as a skipped one, and reading goes on
  // after its line end.
  const std::string longLine(ImpressionReport::kMaxLineBytes + 1, 'x');
  writeFile(log, impressionLine(1, "a", "r", "p", "ES", "es") + longLine + "\n" +
                     impressionLine(2, "a", "r", "p", "ES", "es"));
  const ImpressionReport report = ImpressionReport::ofLog(log);
  EXPECT_EQ(report.lines(), 3u);
  EXPECT_EQ(report.skipped(), 1u);
  EXPECT_EQ(report.impressions(), 2u);
}

class SkippedLineTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SkippedLineTest, IsCountedAsSkippedAndCountsNoImpression) {
  ImpressionReport report;
  report.addLine(GetParam());
  EXPECT_EQ(report.lines(), 1u);
  EXPECT_EQ(report.skipped(), 1u);
  EXPECT_EQ(report.impressions(), 0u);
}

// Among the cases are text that is not JSON, JSON that is not an object, a record cut short, a
// time that is a number or no date, a query that is missing or not an object, a byte that is not
// valid UTF-8, and nesting that is too deep. The last, 100000 open brackets, must be refused
// without exhausting the stack.
INSTANTIATE_TEST_SUITE_P(
    NotRecords, SkippedLineTest,
    ::testing::Values(
        "", "garbage", "[1, 2]", "null",
        R"({"time":"2024-05-01T10:00:00.007Z","method":"GET","path":"/p","query":{"id_campa)",
        R"({"time":5,"method":"GET","query":{"id_campanya":"a"},"status":200})",
        R"({"time":"yesterday","method":"GET","query":{"id_campanya":"a"},"status":200})",
        R"({"time":"2024-05-01T10:00:00Z","method":"GET","query":"id_campanya","status":200})",
        R"({"time":"2024-05-01T10:00:00Z","method":"GET","status":200})",
        "{\"time\":\"2024-05-01T10:00:00Z\",\"query\":{\"id_campanya\":\"\xff\"},\"status\":200}",
        R"({"time":"2024-05-01T10:00:00Z","query":{"a":[[[[[[[[1]]]]]]]]},"status":200})",
        std::string(100000, '[')));

TEST(ImpressionReportValuesTest, ARepeatedParameterCountsWithItsFirstValue) {
  ImpressionReport report;
  report.addLine(R"({"time":"2024-05-01T10:00:00.007Z","method":"GET","path":"/p","query":)"
                 R"({"id_campanya":["a","b"],"id_recurso":"r","pais":"ES"},"status":200})");
  // The parameters missing from the query, here placement and language, become empty parts of the
  // key.
  EXPECT_THAT(report.rows(), ElementsAre(Pair(Key{"2024-05-01", "a", "r", "", "ES", ""}, 1u)));
}

TEST(ImpressionReportValuesTest, AValueTooLongToListIsCountedAsUnlisted) {
  ImpressionReport report;
  const std::string longName(ImpressionReport::kMaxValueBytes + 1, 'c');
  std::string line = impressionLine(1, longName, "r", "p", "ES", "es");
  // addLine() is given a line without its line end, so the one impressionLine() adds is removed.
  line.pop_back();
  report.addLine(line);
  EXPECT_EQ(report.impressions(), 1u);
  EXPECT_EQ(report.unlisted(), 1u);
  EXPECT_TRUE(report.rows().empty());
  // The impression has no row but still counts for its day, so the day totals can exceed the sum
  // of the rows.
  EXPECT_THAT(report.days(), ElementsAre(Pair("2024-05-01", 1u)));
}

TEST(ImpressionReportValuesTest, RowsBeyondTheLimitAreCountedAsUnlistedAndKnownRowsStillCount) {
  // Keeps at most three rows.
  ImpressionReport report(3);
  const auto line = [](std::size_t campaign) {
    return R"({"time":"2024-05-01T10:00:00.007Z","method":"GET","query":{"id_campanya":")" +
           std::to_string(campaign) + R"("},"status":200})";
  };
  // Campaigns 0, 1 and 2 take the three rows, and 3 and 4 are unlisted. After the loop, 0 raises
  // its row to 2 and 4 is unlisted again, which makes 3 unlisted out of 7 impressions.
  for (std::size_t i = 0; i < 5; ++i) {
    report.addLine(line(i));
  }
  report.addLine(line(0));
  report.addLine(line(4));
  EXPECT_EQ(report.rows().size(), 3u);
  EXPECT_EQ(report.unlisted(), 3u);
  EXPECT_EQ(report.impressions(), 7u);
  EXPECT_EQ(report.rows().at(Key{"2024-05-01", "0", "", "", "", ""}), 2u);
}

}  // namespace
}  // namespace orb::server::test
