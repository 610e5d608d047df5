// The README's "Adding a level" example is a level a newcomer can copy: added to a copy of the
// shipped assets as the next level, the autopilot wins it with three stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

namespace {

using orb::test::readFile;

// The body of the first fenced block tagged `tag` after `heading`, without the indentation its
// opening fence has (a block inside a list item is indented); empty when there is none.
std::string fencedBlock(const std::string& text, const std::string& heading,
                        const std::string& tag) {
  // A missing heading leaves section at npos, which is handed on as fence, so the one check below
  // covers both a missing heading and a missing fence.
  const std::size_t section = text.find(heading);
  const std::string open = "```" + tag + "\n";
  const std::size_t fence = section == std::string::npos ? section : text.find(open, section);
  if (fence == std::string::npos) {
    return {};
  }
  // Counts the characters between the start of the line and its fence: with the line break at 100
  // and the fence at 104, the indent is 104 - 101 = 3. With no line break before the fence, rfind
  // gives npos, and adding 1 wraps to 0, the start of the text.
  const std::size_t indent = fence - (text.rfind('\n', fence) + 1);
  std::istringstream lines(text.substr(fence + open.size()));
  std::string body;
  for (std::string line; std::getline(lines, line);) {
    // Takes off at most the fence's indent, so deeper spaces that belong to the example stay. A
    // line indented less loses only the spaces it has, and in a blank line find_first_not_of gives
    // npos, so min falls back to indent.
    line.erase(0, std::min(indent, line.find_first_not_of(' ')));
    if (line.starts_with("```")) {
      return body;
    }
    body += line + "\n";
  }
  // A block whose closing fence never comes counts as no block, so the test stops at its emptiness
  // checks instead of playing half an example.
  return {};
}

int shippedLevelCount(const std::filesystem::path& assets) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Prefabs/Levels")) {
    count += entry.path().extension() == ".maze" ? 1 : 0;
  }
  return count;
}

TEST(ReadmeLevelTest, TheAddALevelExampleIsWonWithThreeStars) {
  const std::filesystem::path shipped = ORB_ASSETS_DIR;
  const std::string readme = readFile(shipped.parent_path() / "README.md");
  const std::string maze = fencedBlock(readme, "### Adding a level", "text");
  const std::string entry = fencedBlock(readme, "### Adding a level", "json");
  ASSERT_FALSE(maze.empty()) << "no maze example in the README's \"Adding a level\"";
  ASSERT_FALSE(entry.empty()) << "no catalogue entry in the README's \"Adding a level\"";

  const orb::test::TempFolder folder;
  const std::filesystem::path assets = folder.path() / "assets";
  std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
  // Counts the shipped folder, which the test leaves unchanged. The new number is free and next in
  // line only while the shipped mazes are numbered from 1 without gaps.
  const int level = shippedLevelCount(shipped) + 1;
  // The unnamed stream closes at the end of the statement, so the maze is fully on disk before the
  // game starts. The same goes for the catalogue below.
  std::ofstream(assets / "Prefabs/Levels" / ("Labyrinth" + std::to_string(level) + ".maze"))
      << maze;
  const std::filesystem::path catalogueFile = assets / "Levels/LevelConfiguration.json";
  nlohmann::json catalogue = nlohmann::json::parse(readFile(catalogueFile));
  catalogue["levels"].push_back(nlohmann::json::parse(entry));
  std::ofstream(catalogueFile) << catalogue.dump(2);

  // These strings must outlive args, which holds only pointers into them.
  const std::string levelText = std::to_string(level);
  const std::string assetsText = assets.string();
  const std::string dataText = (folder.path() / "data").string();
  const std::vector<const char*> args = {"orbwright",        "--headless",      "--autoplay",
                                         "--level",          levelText.c_str(), "--assets",
                                         assetsText.c_str(), "--data",          dataText.c_str()};
  const CommandLine line = CommandLine::parse(static_cast<int>(args.size()), args.data());
  ASSERT_EQ(line.error, "");
  StartFailure failure;
  auto app = Application::create(line, failure);
  ASSERT_TRUE(app) << failure.message;

  std::ostringstream printed;
  // Collects what the run prints to std::cout. The console's buffer goes back before the checks,
  // so their own output is seen and std::cout does not keep pointing into printed.
  std::streambuf* const console = std::cout.rdbuf(printed.rdbuf());
  const int status = app->run();
  std::cout.rdbuf(console);
  EXPECT_EQ(status, 0) << printed.str();
  EXPECT_NE(printed.str().find("autoplay: level " + levelText + ": won, 3 stars"),
            std::string::npos)
      << printed.str();
}

}  // namespace
