// `orbwright --screenshot` with no display at all: the picture it writes, checked by its structure
// (which colours lie where), never by a hash.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

struct Rgb {
  int r, g, b;
};

// A PNG read back, top row first.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : pixels_(stbi_load(file.c_str(), &width_, &height_, nullptr, 3), stbi_image_free) {}

  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const {
    const std::uint8_t* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // The share of the pixels in the rectangle (fractions of the picture) that `match` accepts.
  template <class Match>
  double share(double left, double top, double right, double bottom, Match match) const {
    int hits = 0;
    int all = 0;
    for (int y = static_cast<int>(top * height_); y < static_cast<int>(bottom * height_); ++y) {
      for (int x = static_cast<int>(left * width_); x < static_cast<int>(right * width_); ++x) {
        hits += match(at(x, y)) ? 1 : 0;
        ++all;
      }
    }
    return all == 0 ? 0 : static_cast<double>(hits) / all;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<std::uint8_t, void (*)(void*)> pixels_;
};

// Hues rather than exact colours: a panel shown as the level starts (a tutorial) dims the screen.
bool berry(Rgb c) {
  return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool green(Rgb c) {
  return c.g > c.r + 10 && c.g > c.b + 5;
}
bool cream(Rgb c) {
  return c.r > 120 && c.g > 110 && c.r > c.b + 15 && c.g > c.b + 5 && c.r >= c.g;
}

TEST(ScreenshotTest, ALevelDrawnWithoutADisplayShowsTheHudTheMazeAndTheMinimap) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "level.png";
  // No display: the picture is drawn on SDL's offscreen driver. Mesa's allocations outlive the
  // leak check of a sanitizer build, so it is off for this child.
  ChildProcess game(ORB_GAME_BINARY, folder.path(),
                    {"--screenshot", file.string(), "--level", "2", "--frames", "90", "--window",
                     "640x360", "--data", (folder.path() / "data").string()},
                    {{"LSAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_EQ(game.wait(), 0) << game.errors();
  EXPECT_NE(game.output().find("screenshot: " + file.string()), std::string::npos);

  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), 640);
  EXPECT_EQ(picture.height(), 360);
  // The pause button, deep red, in the top left corner.
  EXPECT_GT(picture.share(0, 0, 0.08, 0.12, berry), 0.3);
  // The maze in the middle of the screen: hedges and floor.
  EXPECT_GT(picture.share(0.35, 0.3, 0.95, 0.95, green), 0.2);
  EXPECT_GT(picture.share(0.35, 0.3, 0.95, 0.95, cream), 0.05);
  // The minimap in the top right corner shows the maze from above: its floor and hedges.
  EXPECT_GT(picture.share(0.88, 0.03, 0.99, 0.2, cream), 0.1);
  EXPECT_GT(picture.share(0.88, 0.03, 0.99, 0.2, green), 0.02);
}

TEST(ScreenshotTest, APictureThatCannotBeWrittenFailsTheRun) {
  TempFolder folder;
  ChildProcess game(ORB_GAME_BINARY, folder.path(),
                    {"--screenshot", (folder.path() / "missing" / "x.png").string(), "--frames",
                     "2", "--data", (folder.path() / "data").string()},
                    {{"LSAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(game.wait(), 1);
  EXPECT_NE(game.errors().find("cannot be written"), std::string::npos) << game.errors();
}

}  // namespace
}  // namespace orb::test
