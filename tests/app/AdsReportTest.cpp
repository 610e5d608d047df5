/*
 * Checks the summary made from the ad journal, its printed form and the command line option that
 * asks for it. Two fixed journals stand for two runs: the older one goes to the old file and the
 * newer to the current one. Reading the folder merges both, while reading a single file ignores
 * the other. The expected figures are hand counts over these lines, so editing a line means
 * recounting them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdJournalFile.h"
#include "app/AdsReport.h"
#include "app/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace {

using Reasons = std::vector<std::pair<std::string, int>>;

// Two runs: the old file holds the first, whose last line was torn by a crash.
constexpr const char* kOldFile =
    R"({"seq":1,"t":100,"event":"session","sdk":{},"consent":null}
{"seq":2,"t":100,"event":"request","format":"interstitial","placement":0,"scene":"Menu","waterfall":[{"network":"Admob","answer":"failed","reason":"No fill"},{"network":"Nuestra","answer":"loaded"}],"outcome":"shown"}
{"seq":3,"t":100,"event":"opened","network":"Nuestra","format":"interstitial","request":2}
{"seq":4,"t":130,"event":"request","format":"interstitial","placement":0,"scene":"Game","spacing":{"rule":"list","entry":1,"seconds":90,"elapsed":30,"left":61,"passed":false},"outcome":"refused by spacing"}
{"seq":5,"t":1)";
// Sequence numbers restart with this run, so request 2 exists in both files and an opened event
// has to be matched with the request of its own run. The last line hands request 7 on to another
// network rather than starting a new request.
constexpr const char* kFile =
    R"({"seq":1,"t":500,"event":"session","sdk":{},"consent":1}
{"seq":2,"t":500,"event":"request","format":"rewarded","placement":0,"scene":"Game","waterfall":[{"network":"Admob","answer":"loaded"}],"outcome":"loaded"}
{"seq":3,"t":512,"event":"opened","network":"Admob","format":"rewarded","request":2}
{"seq":4,"t":540,"event":"reward","network":"Admob","request":2}
{"seq":5,"t":600,"event":"request","format":"interstitial","placement":0,"scene":"Menu","waterfall":[{"network":"Admob","answer":"not ready"},{"network":"Nadie","answer":"no adapter"}],"outcome":"no adapter"}
{"seq":6,"t":700,"event":"request","format":"interstitial","placement":0,"scene":"Menu","spacing":{"rule":"single","seconds":60,"elapsed":10,"left":51,"passed":false},"outcome":"refused by spacing"}
{"seq":7,"t":800,"event":"request","format":"banner","placement":0,"scene":"Menu","waterfall":[{"network":"Admob","answer":"requested"}],"outcome":"requested"}
{"seq":8,"t":805,"event":"handOn","request":7,"format":"banner","placement":0,"scene":"Menu","waterfall":[{"network":"Admob","answer":"failed","reason":"No fill"},{"network":"Unity","answer":"requested"}],"outcome":"requested"}
)";

class AdsReportTest : public ::testing::Test {
 protected:
  // The old file's name is derived from the journal's path, and both must lie in the same folder
  // to be read together. Each stream is a temporary, so its text is written out and the file
  // closed when the statement ends.
  AdsReportTest() {
    const std::filesystem::path journal = data.path() / AdJournal::kFileName;
    std::ofstream(AdJournalFile::oldFileOf(journal)) << kOldFile;
    std::ofstream(journal) << kFile;
  }
  orb::test::TempFolder data;
};

TEST_F(AdsReportTest, ADataFolderIsSummarisedWithItsOldFileAndTheTornLineSkipped) {
  const AdsReport report = AdsReport::read(data.path());
  // Four readable lines in the old file and eight in the current one give 12; the torn line is
  // counted as skipped instead.
  EXPECT_EQ(report.lines, 12);
  EXPECT_EQ(report.skipped, 1);
  EXPECT_EQ(report.sessions, 2);
  // The interstitial count is two requests from each run. The banner stays at 1 because the
  // hand-on line continues request 7.
  EXPECT_EQ(report.requests, (std::map<std::string, int>{
                                 {"banner 0", 1}, {"interstitial 0", 4}, {"rewarded 0", 1}}));
  const auto& fill = report.fill;
  ASSERT_EQ(fill.size(), 3U);  // a name without an adapter is no network
  // Admob appears in five waterfall entries: one in the old file, and in the current one those of
  // requests 2, 5 and 7 and of the hand-on. The request refused by spacing has no waterfall and
  // adds nothing.
  EXPECT_EQ(fill.at("Admob").asked, 5);
  EXPECT_EQ(fill.at("Admob").loaded, 2);
  EXPECT_EQ(fill.at("Admob").shown, 1);
  EXPECT_EQ(fill.at("Nuestra").loaded, 1);
  EXPECT_EQ(fill.at("Nuestra").shown, 1);
  EXPECT_EQ(fill.at("Unity").asked, 1);
  // These are reasons why a request ended without an ad: each run has one refusal by spacing, and
  // request 5 ran out of networks.
  EXPECT_EQ(report.noAdReasons, (Reasons{{"refused by spacing", 2}, {"no adapter", 1}}));
  // These are reasons why one network passed a request on, and they count even when a later
  // network delivered. "No fill" occurs once in the old run's request 2 and once in the hand-on.
  EXPECT_EQ(report.handOnReasons, (Reasons{{"Admob failed: No fill", 2}, {"Admob not ready", 1}}));
  EXPECT_EQ(report.rewards, (std::map<std::string, int>{{"Admob", 1}}));
  // Request 2 of the current run was made at 500 and its ad opened at 512. The old run's ad opened
  // in the same second as its request, a gap of 0.
  EXPECT_EQ(report.longestGap.seconds, 12);
  EXPECT_EQ(report.longestGap.request, 2U);
  EXPECT_EQ(report.longestGap.network, "Admob");
}

TEST_F(AdsReportTest, ThePrintedReportGivesTheFigures) {
  std::ostringstream out;
  AdsReport::read(data.path()).print(out);
  const std::string text = out.str();
  for (const char* expected :
       {"12 lines, 2 runs, 1 unreadable lines skipped", "  interstitial 0: 4\n",
        "  Admob: 2 / 5 (40 %), 1 shown\n", "  refused by spacing: 2\n",
        "  Admob failed: No fill: 2\n", "rewards granted:\n  Admob: 1\n",
        "longest gap from a request to a shown ad: 12 s (request 2, Admob)"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
  }
}

TEST_F(AdsReportTest, OneFileAloneIsReadWithoutItsOldFile) {
  // Naming the file instead of its folder leaves the old run out, and the torn line with it.
  const AdsReport report = AdsReport::read(data.path() / AdJournal::kFileName);
  EXPECT_EQ(report.lines, 8);
  EXPECT_EQ(report.skipped, 0);
}

TEST(AdsReportEmptyTest, AFolderWithoutAJournalSaysNoAdWasShown) {
  orb::test::TempFolder empty;
  const AdsReport report = AdsReport::read(empty.path());
  EXPECT_EQ(report.lines, 0);
  std::ostringstream out;
  report.print(out);
  EXPECT_NE(out.str().find("no ad shown"), std::string::npos);
}

TEST(AdsReportCommandLineTest, TheOptionTakesAnOptionalDataFolderAndRunsHeadless) {
  struct Case {
    std::vector<const char*> args;
    // An absent value means the option was not given, while an empty string means it was given
    // without a folder.
    std::optional<std::string> report;
  };
  // In the last case the word after the option begins another option, so it is not taken as the
  // report's folder; --data keeps its own argument and the report value stays empty.
  const std::vector<Case> cases = {
      {{"orbwright"}, std::nullopt},
      {{"orbwright", "--ads-report"}, ""},
      {{"orbwright", "--ads-report", "/tmp/d"}, "/tmp/d"},
      {{"orbwright", "--ads-report", "--data", "/tmp/e"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::parse(static_cast<int>(c.args.size()), c.args.data());
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.adsReport, c.report) << c.args.size();
    if (c.report) {
      EXPECT_EQ(line.mode, CommandLine::Mode::Headless);
    }
  }
}

}  // namespace
