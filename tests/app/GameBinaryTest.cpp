// The orbwright executable as a person at a terminal meets it: what it says on stderr, and its
// exit code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Text after the last newline counts as a line, and empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Counts lines, not occurrences: a line that holds the text twice is listed once.
std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
  std::vector<std::string> found;
  for (const std::string& line : linesOf(text)) {
    if (line.find(needle) != std::string::npos) {
      found.push_back(line);
    }
  }
  return found;
}

class GameBinaryTest : public ::testing::Test {
 protected:
  // The game with its data in `data`, unless the arguments name another data folder.
  std::vector<std::string> withData(std::vector<std::string> args) const {
    args.push_back("--data");
    args.push_back(data.string());
    return args;
  }

  TempFolder folder;
  // Built from folder, so it must be declared after it. Only the path is set here; the folder
  // itself is not created.
  fs::path data = folder.path() / "data";
};

// ---- a run with no end condition

struct EndlessCase {
  // Extra arguments for the run; none of them may set a limit, or the game could end before the
  // signal arrives.
  std::vector<std::string> args;
  int signal;
};

class EndlessRunTest : public GameBinaryTest, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessRunTest, SaysItRunsUntilInterruptedAndEndsCleanlyOnTheSignal) {
  ChildProcess game(ORB_GAME_BINARY, folder.path(), withData(GetParam().args));
  // The signal waits for this message. Sent during start-up, it could arrive before the game
  // handles it and kill the process instead of ending it normally.
  ASSERT_TRUE(game.awaitErrors("running until interrupted")) << game.errors();
  game.signal(GetParam().signal);
  EXPECT_EQ(game.wait(), 0) << game.errors();
  const std::vector<std::string> told = linesWith(game.errors(), "running until interrupted");
  ASSERT_EQ(told.size(), 1u) << game.errors();
  EXPECT_THAT(told[0], AllOf(StartsWith("orbwright: "), HasSubstr("Ctrl-C")));
  // Matches the start of the scene list, so the test also holds when a slow machine lets the game
  // get past the intro.
  EXPECT_THAT(game.output(), HasSubstr("scenes passed: Intro"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndlessRunTest,
                         ::testing::Values(EndlessCase{{}, SIGINT},
                                           EndlessCase{{"--headless"}, SIGTERM}));

TEST_F(GameBinaryTest, TheLocaleOfTheEnvironmentReachesTheCampaignRequest) {
  // LC_ALL and LC_MESSAGES take precedence over LANG, and gettext looks at LANGUAGE first, so
  // values inherited from the tester's shell could hide the Spanish locale. That is why these
  // three are listed without a value.
  const ChildProcess::Environment spanish = {{"LANG", "es_ES.UTF-8"},
                                             {"LANGUAGE", std::nullopt},
                                             {"LC_ALL", std::nullopt},
                                             {"LC_MESSAGES", std::nullopt}};
  ChildProcess game(ORB_GAME_BINARY, folder.path(), withData({}), spanish);
  const fs::path requests = data / "mediation-server.log";
  // Waits until the request is on record; stopping the game sooner could end it before it asks for
  // campaigns.
  ASSERT_TRUE(game.awaitText(requests, "/get_campanas_cliente")) << game.errors();
  game.signal(SIGTERM);
  EXPECT_EQ(game.wait(), 0) << game.errors();
  // Counted so that the test cannot pass on a log in which the loop found no campaign request to
  // check.
  int campaignRequests = 0;
  for (const std::string& line : linesOf(readFile(requests))) {
    // Each line is a JSON document of its own. The file is read after the game has ended, so the
    // last line is not caught half written.
    const nlohmann::json request = nlohmann::json::parse(line);
    if (request["path"] == "/get_campanas_cliente") {
      ++campaignRequests;
      // es_ES.UTF-8 splits into the country ES and the language es; the encoding plays no part.
      EXPECT_EQ(request["query"]["pais"], "ES") << line;
      EXPECT_EQ(request["query"]["idioma"], "es") << line;
    }
  }
  EXPECT_GE(campaignRequests, 1);
}

// ---- problems reach the terminal

// Writes what a case needs into the test's folder.
using Prepare = std::function<void(const fs::path& folder)>;

// Gives a case its own full set of assets, so it can spoil one file while the others stay intact
// and the shared assets remain untouched.
void copyAssets(const fs::path& folder) {
  fs::copy(ORB_ASSETS_DIR, folder / "assets", fs::copy_options::recursive);
}

struct ProblemCase {
  const char* name;
  Prepare prepare;
  // "{folder}" stands for the test's folder.
  std::vector<std::string> args;
  // In the table, 0 goes with a message after which the game still runs, 1 with a file or setting
  // it cannot use, and 2 with a language or level that does not exist.
  int exitCode;
  // Exactly one stderr line holds this text.
  std::string line;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

class ProblemTest : public GameBinaryTest, public ::testing::WithParamInterface<ProblemCase> {};

// Prepares the folder, fills in its path, runs the game to its end and then checks the exit code
// and the one matching line. The line must also begin with the program's name, which matters for
// cases whose expected text starts in the middle of the message.
TEST_P(ProblemTest, ExitsAsExpectedWithOneClearLineOnStderr) {
  const ProblemCase& c = GetParam();
  fs::create_directories(data);
  // Cases with nothing to prepare pass nullptr, which makes an empty function; calling that would
  // throw.
  if (c.prepare) {
    c.prepare(folder.path());
  }
  std::vector<std::string> args;
  for (std::string arg : c.args) {
    if (const auto at = arg.find("{folder}"); at != std::string::npos) {
      // The 8 is the length of "{folder}". Only the first placeholder in an argument is replaced.
      arg.replace(at, 8, folder.path().string());
    }
    args.push_back(arg);
  }
  ChildProcess game(ORB_GAME_BINARY, folder.path(), withData(args));
  EXPECT_EQ(game.wait(), c.exitCode) << game.errors();
  const std::vector<std::string> lines = linesWith(game.errors(), c.line);
  ASSERT_EQ(lines.size(), 1u) << game.errors();
  EXPECT_THAT(lines[0], StartsWith("orbwright: "));
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. Most cases limit the run to one frame, so a game that wrongly accepts the input
// ends with the wrong result instead of running on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProblemTest,
    ::testing::Values(
        ProblemCase{"UnknownSetKey",
                    nullptr,
                    {"--set", "sdk.frist.fill=false", "--frames", "1"},
                    0,
                    "orbwright: warning: --set sdk.frist.fill: no part of the game reads this "
                    "setting"},
        ProblemCase{"NotANumber",
                    nullptr,
                    {"--set", "net.maxRedirects=abc", "--frames", "1"},
                    0,
                    "orbwright: warning: --set net.maxRedirects: \"abc\" is not a number; the "
                    "setting keeps 3"},
        ProblemCase{"UnknownLanguage",
                    nullptr,
                    {"--language", "Klingon", "--frames", "1"},
                    2,
                    "orbwright: --language needs a language name or code, e.g. Spanish or es, "
                    "not 'Klingon'"},
        ProblemCase{"LevelBeyondTheCatalogue",
                    nullptr,
                    {"--autoplay", "--level", "37"},
                    2,
                    "orbwright: level 37 does not exist: the catalogue has 36 levels"},
        ProblemCase{"BrokenCatalogue",
                    [](const fs::path& folder) {
                      // The copy has to come first: writing the file then empties the copied one,
                      // whereas copying over an existing file would throw.
                      copyAssets(folder);
                      std::ofstream(folder / "assets/Levels/LevelConfiguration.json")
                          << "{\"levels\": [\n  {\"types\": [\"COINS\"],,}\n]}\n";
                    },
                    {"--assets", "{folder}/assets", "--autoplay", "--level", "1"},
                    1,
                    "LevelConfiguration.json: not valid JSON: [json.exception.parse_error.101] "
                    "parse error at "
                    "line 2, column 23: "},
        ProblemCase{"BrokenMaze",
                    [](const fs::path& folder) {
                      copyAssets(folder);
                      // The question mark is the fourth character of the second line, hence 2:4.
                      std::ofstream(folder / "assets/Prefabs/Levels/Labyrinth1.maze")
                          << "+-+-+\n|@ ?|\n+-+-+\n";
                    },
                    {"--assets", "{folder}/assets", "--autoplay", "--level", "1"},
                    1,
                    "Labyrinth1.maze:2:4: unknown symbol '?'"},
        ProblemCase{"SettingsOptionNamesAFolder",
                    nullptr,
                    {"--settings", "{folder}", "--frames", "1"},
                    1,
                    " is a folder, not a file"},
        ProblemCase{
            "SettingsFileOfTheDataFolderIsAFolder",
            [](const fs::path& folder) { fs::create_directories(folder / "data/settings.json"); },
            {"--frames", "1"},
            1,
            "data/settings.json is a folder, not a file"},
        ProblemCase{"MalformedSettingsFile",
                    [](const fs::path& folder) {
                      // The stray word stands on the third line, which the message has to name.
                      std::ofstream(folder / "bad.json") << "{\n  \"appId\": 41,\n  oops\n}\n";
                    },
                    {"--settings", "{folder}/bad.json", "--frames", "1"},
                    1,
                    "bad.json is not valid JSON: parse error at line 3, column "},
        ProblemCase{"SettingsNestedTooDeep",
                    [](const fs::path& folder) {
                      std::ofstream out(folder / "deep.json");
                      // Opens 10000 objects, and the same number of braces closes them, so the
                      // text is well formed and depth is the only reason to refuse it.
                      for (int i = 0; i < 10000; ++i) {
                        out << "{\"a\":";
                      }
                      out << "1" << std::string(10000, '}');
                    },
                    {"--settings", "{folder}/deep.json", "--frames", "1"},
                    1,
                    "deep.json nests objects and arrays deeper than 64 levels"},
        ProblemCase{"AppIdNotAWholeNumber",
                    nullptr,
                    {"--set", "appId=4.5", "--frames", "1"},
                    1,
                    "orbwright: the setting appId needs a whole number, not '4.5'"},
        ProblemCase{
            "ServerAddressWithoutItsSlash",
            nullptr,
            {"--set", "houseads.server=http://127.0.0.1:9", "--frames", "1", "--log-stderr"},
            0,
            "orbwright: info: Settings: houseads.server \"http://127.0.0.1:9\" ends "
            "without \"/\"; using http://127.0.0.1:9/"}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST_F(GameBinaryTest, AnUnwritableDataFolderIsOneLinePerFileAndTheGameStillRuns) {
  // A regular file stands where a parent folder would be needed, so nothing can be created below
  // it. Unlike withdrawn permissions, this also holds when the tests run as root.
  std::ofstream(folder.path() / "file") << "not a folder";
  const fs::path unwritable = folder.path() / "file" / "data";
  // Passes its own --data and leaves withData out. The 200 frames are enough to carry the run
  // beyond the intro, which shows that play goes on without storage.
  ChildProcess game(ORB_GAME_BINARY, folder.path(),
                    {"--data", unwritable.string(), "--frames", "200"});
  EXPECT_EQ(game.wait(), 0) << game.errors();
  EXPECT_THAT(game.output(), HasSubstr("scenes passed: Intro -> Splash"));
  const std::vector<std::string> saved = linesWith(game.errors(), "progress will not be saved: ");
  ASSERT_EQ(saved.size(), 1u) << game.errors();
  EXPECT_THAT(saved[0], StartsWith("orbwright: warning: progress will not be saved: "));
  // The other files of the data folder (the log, the device id, the event files) may each say
  // that they cannot be written, once.
  for (const char* file : {"prefs.db", "orbwright.log", "device_id", "mediation-server.log",
                           "social.jsonl", "analytics.jsonl"}) {
    // No message is fine for these files, but two would mean that the same failure is reported
    // again on a later write.
    EXPECT_LE(linesWith(game.errors(), (unwritable / file).string()).size(), 1u) << file << " in\n"
                                                                                 << game.errors();
  }
  // Every line on stderr needs the program's prefix, so raw output from a library or an uncaught
  // exception would fail here.
  for (const std::string& line : linesOf(game.errors())) {
    EXPECT_THAT(line, StartsWith("orbwright: ")) << game.errors();
  }
}

}  // namespace
}  // namespace orb::test
