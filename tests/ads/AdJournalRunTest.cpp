// The journal of a whole scripted run, and that run replayed from its journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ads/AdJournalFile.h"
#include "ads/AdJournalReplay.h"
#include "tests/ads/JournalRun.h"

namespace orb::test {
namespace {

using Line = AdJournal::Line;

std::vector<Line> parsed(std::initializer_list<const char*> lines) {
  std::vector<Line> out;
  for (const char* line : lines) {
    out.push_back(Line::parse(line));
  }
  return out;
}

// At 1700000000 the title screen shows a banner and an interstitial that AdMob (no fill) and
// the second SDK (nothing ready) pass to the house ads; 20 s later the rewarded preload, the
// level's interstitial refused by the second spacing entry (90 s), and the clue map's rewarded
// ad from AdMob; 80 s after that the title screen again, past the 90 s.
const std::vector<Line> kExpected = parsed({
    R"({"seq":1,"t":1700000000,"event":"session","sdk":{"sdk.first.interstitial.fill":"false",
        "sdk.second.video.fill":"false"},"consent":null})",
    R"({"seq":2,"t":1700000000,"event":"request","format":"banner","placement":0,"scene":"Menu",
        "waterfall":[{"network":"Admob","answer":"requested"}],"outcome":"requested"})",
    R"({"seq":3,"t":1700000000,"event":"request","format":"interstitial","placement":0,
        "scene":"Menu","spacing":{"rule":"list","entry":0,"seconds":30,"elapsed":1700000000,
        "left":0,"passed":true},"waterfall":[{"network":"Admob","answer":"failed",
        "reason":"No fill"},{"network":"Unity","answer":"not ready"},
        {"network":"Nuestra","answer":"loaded"}],"outcome":"shown"})",
    R"({"seq":4,"t":1700000000,"event":"opened","network":"Nuestra","format":"interstitial",
        "request":3})",
    R"({"seq":5,"t":1700000000,"event":"closed","network":"Nuestra","format":"interstitial",
        "request":3,"result":"closed"})",
    R"({"seq":6,"t":1700000020,"event":"preload","networks":["Admob","Unity","Nuestra"]})",
    R"({"seq":7,"t":1700000020,"event":"rewardedLoaded","network":"Nuestra"})",
    R"({"seq":8,"t":1700000020,"event":"rewardedLoaded","network":"Admob"})",
    R"({"seq":9,"t":1700000020,"event":"request","format":"interstitial","placement":0,
        "scene":"Game","spacing":{"rule":"list","entry":1,"seconds":90,"elapsed":20,"left":71,
        "passed":false},"outcome":"refused by spacing"})",
    R"({"seq":10,"t":1700000020,"event":"request","format":"rewarded","placement":0,
        "scene":"Game","waterfall":[{"network":"Admob","answer":"loaded"}],"outcome":"loaded"})",
    R"({"seq":11,"t":1700000020,"event":"opened","network":"Admob","format":"rewarded",
        "request":10})",
    R"({"seq":12,"t":1700000020,"event":"reward","network":"Admob","request":10})",
    R"({"seq":13,"t":1700000020,"event":"closed","network":"Admob","format":"rewarded",
        "request":10,"result":"closed"})",
    R"({"seq":14,"t":1700000100,"event":"request","format":"banner","placement":0,"scene":"Menu",
        "waterfall":[{"network":"Admob","answer":"requested"}],"outcome":"requested"})",
    R"({"seq":15,"t":1700000100,"event":"request","format":"interstitial","placement":0,
        "scene":"Menu","spacing":{"rule":"list","entry":1,"seconds":90,"elapsed":100,"left":0,
        "passed":true},"waterfall":[{"network":"Admob","answer":"failed","reason":"No fill"},
        {"network":"Unity","answer":"not ready"},{"network":"Nuestra","answer":"loaded"}],
        "outcome":"shown"})",
    R"({"seq":16,"t":1700000100,"event":"opened","network":"Nuestra","format":"interstitial",
        "request":15})",
});

std::vector<Line> inMemory() {
  const auto& lines = AdJournal::shared().lines();
  return {lines.begin(), lines.end()};
}

TEST(AdJournalRunTest, AScriptedRunWritesExactlyTheExpectedLinesToMemoryAndTheDataFolder) {
  JournalRun run;
  run.play();
  EXPECT_EQ(inMemory(), kExpected);
  const AdJournalFile::Contents file =
      AdJournalFile::read(run.host.dataFolder() / AdJournal::kFileName);
  EXPECT_EQ(file.lines, kExpected);
  EXPECT_EQ(file.skipped, 0);
}

// The file the scripted run writes.
std::vector<Line> record() {
  JournalRun run;
  run.play();
  return AdJournalFile::read(run.host.dataFolder() / AdJournal::kFileName).lines;
}

TEST(AdJournalRunTest, ARunReplayedFromItsJournalMakesTheSameDecisionsLineByLine) {
  const AdJournalReplay replay(record());
  ASSERT_EQ(replay.recorded(), kExpected);
  // The replay starts without the recorded stand-in settings and with its own clock; the
  // journal gives both back.
  JournalRun replayed([&replay](Settings& s) {
    s.set("sdk.first.interstitial.fill", "true");
    s.set("sdk.second.video.fill", "true");
    replay.applySettings(s);
  });
  PubliController::setClock(replay.clock());
  replayed.play();
  EXPECT_EQ(replay.firstDifference(AdJournal::shared().lines()), std::nullopt);
}

TEST(AdJournalRunTest, AReplayWhoseStandInAnswersOtherwiseDepartsAtTheDecisionThatChanged) {
  const AdJournalReplay replay(record());
  JournalRun replayed([&replay](Settings& s) { replay.applySettings(s); });
  PubliController::setClock(replay.clock());
  // Set-up has already met the recorded "no fill"; from now on AdMob has interstitials, so the
  // second title-screen interstitial is its own.
  replayed.host.firstAdSdk().behaviour(FirstAdSdkStandIn::Format::Interstitial).fill = true;
  replayed.play();
  const std::optional<std::string> difference = replay.firstDifference(AdJournal::shared().lines());
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->rfind("line 15:", 0), 0U) << *difference;
}

}  // namespace
}  // namespace orb::test
