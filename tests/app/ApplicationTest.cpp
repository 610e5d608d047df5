#include "app/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

using ::testing::ElementsAre;

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  ~ApplicationTest() override { std::filesystem::remove_all(data); }

  CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "orbwright");
    args.push_back("--data");
    args.push_back(dataText.c_str());
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
  }

  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("orbwright-app-test-" + std::to_string(::getpid()));
  std::string dataText = data.string();
};

TEST_F(ApplicationTest, TheIntroHandsOverToTheTitleScreenAfterThreeSeconds) {
  std::string error;
  auto early = Application::create(parse({"--seconds", "2.9"}), error);
  ASSERT_TRUE(early) << error;
  early->run();
  EXPECT_THAT(early->scenesPassed(), ElementsAre("Intro"));
  early.reset();

  auto app = Application::create(parse({"--seconds", "3.2"}), error);
  ASSERT_TRUE(app) << error;
  EXPECT_EQ(app->run(), 0);
  EXPECT_THAT(app->scenesPassed(), ElementsAre("Intro", "Splash"));
}

TEST_F(ApplicationTest, ShutdownFlushesThePreferencesAndTheLogGoesToTheDataFolder) {
  std::string error;
  auto app = Application::create(parse({"--frames", "3"}), error);
  ASSERT_TRUE(app) << error;
  orb::Service<orb::Prefs>::get().setInt("nivel", 4);
  app->run();
  app.reset();
  orb::Prefs stored(data / "prefs.db");
  EXPECT_EQ(stored.getInt("nivel"), 4);
  EXPECT_TRUE(std::filesystem::exists(data / "orbwright.log"));
}

TEST_F(ApplicationTest, ASettingsFileThatIsNotJsonIsAClearError) {
  const auto file = data / "bad.json";
  {
    std::ofstream out(file);
    out << "{ not json";
  }
  const std::string fileText = file.string();
  std::string error;
  auto app = Application::create(parse({"--settings", fileText.c_str()}), error);
  EXPECT_FALSE(app);
  EXPECT_THAT(error, ::testing::HasSubstr("is not a JSON object"));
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
  if (GetParam().error.empty()) {
    EXPECT_EQ(line.error, "");
  } else {
    EXPECT_THAT(line.error, ::testing::HasSubstr(GetParam().error));
  }
}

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
        LineCase{{"--autoplay", "--level", "0"}, "a level number from 1"}));

TEST(CommandLineValuesTest, SettingsAreCollectedInOrder) {
  const char* args[] = {"orbwright", "--data", "/tmp/d", "--language",
                        "Spanish",   "--set",  "a.b=c=d"};
  const CommandLine line = CommandLine::parse(7, args);
  ASSERT_EQ(line.settings.size(), 3u);
  EXPECT_EQ(line.settings[0], (std::pair<std::string, std::string>{"dataFolder", "/tmp/d"}));
  EXPECT_EQ(line.settings[1], (std::pair<std::string, std::string>{"device.language", "Spanish"}));
  EXPECT_EQ(line.settings[2], (std::pair<std::string, std::string>{"a.b", "c=d"}));
}

}  // namespace
