/*
 * Starts the application inside the test process and checks what a run leaves behind: the scenes
 * it passed, the stored preferences, the log file and the settings in force. A run goes through
 * create, run and reset, and what the game saves is read back only after reset has destroyed the
 * application. The fixture gives each of these tests an empty data folder, and its parse helper
 * adds the options that point the game there. The remaining tests start no application: they pass
 * argument lists to CommandLine::parse and compare its error text or parsed values.
 */
#include "app/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/prefs/Prefs.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Changes the progress in the first frame and then interrupts the game as Ctrl-C would.
class Interrupter : public orb::Behaviour {
 public:
  // Acts in the first frame only. The value is set before the signal goes out, so it is already in
  // the preferences when the interrupt is handled, and the test can look for it in the file
  // afterwards.
  void update() override {
    if (!raised_) {
      raised_ = true;
      orb::Service<orb::Prefs>::get().setInt("nivel", 6);
      // Raising runs the installed handler before this call returns. Under the signal's default
      // action the whole test process would end here.
      std::raise(SIGINT);
    }
  }

 private:
  bool raised_ = false;
};

// The process id in the folder's name keeps test processes that run at the same time apart. Tests
// within one process share the name, so the constructor empties the folder before each one.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  ~ApplicationTest() override { std::filesystem::remove_all(data); }

  // Headless, as these runs are on CI, whatever desktop the tests run on.
  CommandLine parse(std::vector<const char*> args) {
    // Both inserts go to the front, so the later one ends up first: {"--frames", "3"} becomes
    // orbwright --headless --frames 3 --data followed by the folder.
    args.insert(args.begin(), "--headless");
    args.insert(args.begin(), "orbwright");
    args.push_back("--data");
    args.push_back(dataText.c_str());
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
  }

  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("orbwright-app-test-" + std::to_string(::getpid()));
  // Members are initialised in the order of their declaration, so this must stay below data. It
  // also owns the characters that parse points to; a temporary string would be gone by the time
  // the arguments are read.
  std::string dataText = data.string();
};

TEST_F(ApplicationTest, TheIntroHandsOverToTheTitleScreenAfterThreeSeconds) {
  StartFailure failure;
  // The two runs bracket the three seconds from both sides: 2.9 must still be in the intro, 3.2
  // must have left it.
  auto early = Application::create(parse({"--seconds", "2.9"}), failure);
  ASSERT_TRUE(early) << failure.message;
  early->run();
  EXPECT_THAT(early->scenesPassed(), ElementsAre("Intro"));
  // Destroys the first application before the second is created, since both would use the same
  // data folder.
  early.reset();

  auto app = Application::create(parse({"--seconds", "3.2"}), failure);
  ASSERT_TRUE(app) << failure.message;
  EXPECT_EQ(app->run(), 0);
  EXPECT_THAT(app->scenesPassed(), ElementsAre("Intro", "Splash"));
}

TEST_F(ApplicationTest, ShutdownFlushesThePreferencesAndTheLogGoesToTheDataFolder) {
  StartFailure failure;
  auto app = Application::create(parse({"--frames", "3"}), failure);
  ASSERT_TRUE(app) << failure.message;
  orb::Service<orb::Prefs>::get().setInt("nivel", 4);
  app->run();
  // The file is opened afresh after the application is gone, so the 4 can only come from what was
  // written to disk, not from the live service.
  app.reset();
  orb::Prefs stored(data / "prefs.db");
  EXPECT_EQ(stored.getInt("nivel"), 4);
  EXPECT_TRUE(std::filesystem::exists(data / "orbwright.log"));
}

TEST_F(ApplicationTest, AnInterruptedRunSavesTheProgressAndEndsNormally) {
  StartFailure failure;
  // No frame or time limit is given, so the interrupt is what has to end this run.
  auto app = Application::create(parse({}), failure);
  ASSERT_TRUE(app) << failure.message;
  orb::GameObject* object = orb::GameObject::create("Interrupter");
  object->addComponent<Interrupter>();
  // The object is made before run() starts, so it has to outlive the scene loads that follow for
  // its update to be called.
  orb::dontDestroyOnLoad(object);
  EXPECT_EQ(app->run(), 0);
  EXPECT_THAT(app->scenesPassed(), ElementsAre("Intro"));
  app.reset();
  EXPECT_EQ(orb::Prefs(data / "prefs.db").getInt("nivel"), 6);
}

TEST_F(ApplicationTest, ASettingsFileThatIsNotJsonIsAClearError) {
  const auto file = data / "bad.json";
  std::ofstream(file) << "{\n  \"appId\": 41,\n  oops\n}\n";
  const std::string fileText = file.string();
  StartFailure failure;
  auto app = Application::create(parse({"--settings", fileText.c_str()}), failure);
  EXPECT_FALSE(app);
  EXPECT_EQ(failure.exitCode, 1);
  EXPECT_THAT(failure.message, HasSubstr(fileText + " is not valid JSON: parse error at line 3"));
}

TEST_F(ApplicationTest, CommandLineSettingsReplaceTheFilesAfterTheirChecks) {
  const auto file = data / "settings.json";
  // The file lies in the data folder under the name settings.json, so it is read without a
  // --settings option.
  std::ofstream(file) << R"({"net": {"maxRedirects": 5}, "houseads": {"server": "http://h"}})";
  // Drops earlier messages, so the counts below cover this start alone.
  orb::Log::clear();
  StartFailure failure;
  auto app = Application::create(
      parse({"--set", "net.maxRedirects=many", "--set", "mediation.server=http://m:8/api", "--set",
             "sdk.second.rewarded.fill=false", "--set", "sdk.thrid.fill=false"}),
      failure);
  ASSERT_TRUE(app) << failure.message;
  const orb::Settings& settings = orb::Service<orb::Settings>::get();
  // "many" is refused and the file's 5 stays. The two server addresses, one from each source, both
  // gain a closing slash.
  EXPECT_EQ(settings.getString("net.maxRedirects"), "5");
  EXPECT_EQ(settings.getString("mediation.server"), "http://m:8/api/");
  EXPECT_EQ(settings.getString("houseads.server"), "http://h/");
  EXPECT_EQ(settings.getString("sdk.second.rewarded.fill"), "false");
  EXPECT_EQ(orb::Log::count("\"many\" is not a number; the setting keeps 5"), 1u);
  // A key that nothing reads brings a warning but does not stop the start; the correctly spelt
  // sdk.second key must bring none.
  EXPECT_EQ(orb::Log::count("sdk.thrid.fill: no part of the game reads this setting"), 1u);
  EXPECT_EQ(orb::Log::count("sdk.second.rewarded.fill"), 0u);
}

struct LineCase {
  std::vector<const char*> args;
  std::string error;  // empty: accepted
};

// Names each case by its arguments in test listings.
void PrintTo(const LineCase& c, std::ostream* os) {
  for (const char* arg : c.args) {
    *os << arg << ' ';
  }
}

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsOptionsOrSaysWhatIsWrong) {
  std::vector<const char*> args = GetParam().args;
  args.insert(args.begin(), "orbwright");
  const CommandLine line = CommandLine::parse(static_cast<int>(args.size()), args.data());
  // Accepted lines need their own branch, because every string contains the empty string and
  // HasSubstr would then pass whatever the error was.
  if (GetParam().error.empty()) {
    EXPECT_EQ(line.error, "");
  } else {
    EXPECT_THAT(line.error, ::testing::HasSubstr(GetParam().error));
  }
}

// Several cases work as pairs: --level 3 is accepted beside --autoplay or --screenshot but refused
// alone, and a window size fails when a side is missing, zero or too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        LineCase{{"--help"}, ""}, LineCase{{"--frames", "10", "--headless"}, ""},
        LineCase{{"--seconds", "2.5", "--frame-time", "0.02"}, ""},
        LineCase{{"--set", "net.maxRedirects=2", "--language", "es"}, ""},
        LineCase{{"--frames"}, "--frames needs a value"},
        LineCase{{"--frames", "-3"}, "whole number"}, LineCase{{"--frames", "3x"}, "whole number"},
        LineCase{{"--frame-time", "0"}, "positive number"}, LineCase{{"--set", "=x"}, "KEY=VALUE"},
        LineCase{{"--fly"}, "unknown option '--fly'"}, LineCase{{"--autoplay", "--level", "3"}, ""},
        LineCase{{"--level", "3"}, "--level is only read with --autoplay"},
        LineCase{{"--screenshot", "a.png", "--level", "3"}, ""},
        LineCase{{"--screenshot", "a.png", "--headless"}, "cannot be --headless"},
        LineCase{{"--screenshot"}, "--screenshot needs a file name"},
        LineCase{{"--window", "800x600", "--fullscreen", "--portrait", "--landscape"}, ""},
        LineCase{{"--window", "800"}, "a size such as 1280x720, not '800'"},
        LineCase{{"--window", "0x600"}, "a size such as 1280x720"},
        LineCase{{"--window", "800x99999"}, "a size such as 1280x720"},
        LineCase{{"--autoplay", "--level", "0"}, "a level number from 1"},
        LineCase{{"--language", "zh_TW", "--language", "SPANISH", "--language", ""}, ""},
        LineCase{{"--language", "Klingon"},
                 "--language needs a language name or code, e.g. Spanish or es, not 'Klingon'"}));

TEST(CommandLineValuesTest, WindowSizesAndModes) {
  struct Case {
    std::vector<const char*> args;
    CommandLine::Mode mode;
    int width, height;
    // Without a value the run has no frame limit; --screenshot alone sets 60, and an explicit
    // --frames 5 replaces that.
    std::optional<long long> frames;
  };
  using Mode = CommandLine::Mode;
  const Case cases[] = {
      {{}, Mode::Auto, 1280, 720, std::nullopt},
      {{"--headless"}, Mode::Headless, 1280, 720, std::nullopt},
      {{"--portrait"}, Mode::Auto, 720, 1280, std::nullopt},
      {{"--portrait", "--landscape"}, Mode::Auto, 1280, 720, std::nullopt},
      {{"--window", "640x480"}, Mode::Window, 640, 480, std::nullopt},
      // A screenshot is drawn, so it needs a window (offscreen without a display) and an end.
      {{"--screenshot", "s.png"}, Mode::Window, 1280, 720, 60},
      {{"--screenshot", "s.png", "--frames", "5", "--portrait"}, Mode::Window, 720, 1280, 5},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "orbwright");
    const CommandLine line = CommandLine::parse(static_cast<int>(args.size()), args.data());
    // Shows only the first option, so both cases that begin with --portrait carry the same label.
    SCOPED_TRACE(args.size() > 1 ? args[1] : "(none)");
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.windowWidth, c.width);
    EXPECT_EQ(line.windowHeight, c.height);
    EXPECT_EQ(line.frames, c.frames);
  }
}

TEST(CommandLineValuesTest, SettingsAreCollectedInOrder) {
  const char* args[] = {"orbwright", "--data", "/tmp/d", "--language",
                        "Spanish",   "--set",  "a.b=c=d"};
  // The 7 is the number of entries in args and must change along with them.
  const CommandLine line = CommandLine::parse(7, args);
  ASSERT_EQ(line.settings.size(), 3u);
  EXPECT_EQ(line.settings[0], (std::pair<std::string, std::string>{"dataFolder", "/tmp/d"}));
  EXPECT_EQ(line.settings[1], (std::pair<std::string, std::string>{"device.language", "Spanish"}));
  // Only the first equals sign separates key from value, so "a.b=c=d" keeps "c=d" whole.
  EXPECT_EQ(line.settings[2], (std::pair<std::string, std::string>{"a.b", "c=d"}));
}

}  // namespace
