/*
 * Draws small UI lists through a real GLES context on an offscreen window and checks the resulting
 * pixels. A test fills the shared draw list, then frame() clears, draws and copies the window into
 * memory; the pixel checks read that copy, so they must follow frame(). The list is not emptied
 * within a test, so a second frame() draws the earlier items again with the new ones. Pictures are
 * PNG files written to a folder of the test's own. Parameterised suites run one body over tables
 * of blends, fills, slices and scripts.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <GLES3/gl3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/gles/UiRendererGles.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr PixelRect kScreen{0, 0, kWidth, kHeight};

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

// The background each frame starts from: a dark blue.
constexpr Rgba kBackground{0, 0, 100};
constexpr Color kRed{1, 0, 0, 1};
constexpr std::array<std::uint8_t, 4> kRedTexel{255, 0, 0, 255};

// Compares the colour channels one by one and ignores alpha. The default tolerance of 3 leaves
// room for rounding to 8 bits.
bool near(Rgba a, Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgba c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A picture file made for the test, rows from the top, RGBA.
fs::path writePng(const fs::path& folder, const std::string& name, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
  const fs::path file = folder / (name + ".png");
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function with a result
  // cannot do. The last argument is the row stride in bytes.
  EXPECT_NE(stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4), 0);
  return file;
}

std::vector<std::uint8_t> solid(int width, int height, std::array<std::uint8_t, 4> colour) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < width * height; ++i) {
    out.insert(out.end(), colour.begin(), colour.end());
  }
  return out;
}

class UiRendererGlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testing::openOffscreenWindow(kWidth, kHeight);
    ASSERT_NE(window_, nullptr);
    // One folder per test process; parameterised test names hold a '/'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // "ColourAndAlphaBlendOverTheBackground/PlainHalf" would otherwise make a nested folder, and
    // removing the inner one in TearDown() would leave the outer behind.
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = fs::temp_directory_path() / ("orb-ui-gles-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(folder_);
    // The lookup reads picture_ when it is called, so a test can create its texture after the
    // renderer. It knows the name "map" alone; 0 means there is no texture.
    renderer_ = std::make_unique<UiRendererGles>(
        [this] { return window_->drawableSize(); },
        [this](std::string_view name) { return name == "map" ? picture_ : 0u; },
        fs::path(ORB_ASSETS_DIR) / "Fonts");
  }
  void TearDown() override {
    // The renderer and the texture go first, because deleting GL objects needs the context that
    // lives with the window. TearDown() also runs when the window failed to open; the renderer is
    // then null and picture_ is 0.
    renderer_.reset();
    if (picture_ != 0) {
      glDeleteTextures(1, &picture_);
    }
    window_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  UiQuad& quad(PixelRect rect, Color color, PixelRect clip = kScreen) {
    UiQuad& q = list_.addQuad();
    q.rect = rect;
    q.color = color;
    q.clip = clip;
    return q;
  }
  UiQuad& sprite(const fs::path& file, PixelRect rect, Color color = Color::white()) {
    UiQuad& q = quad(rect, color);
    q.kind = UiQuadKind::Sprite;
    q.sprite = file.stem().string();
    q.path = file.string();
    return q;
  }
  UiText& text(std::string value, PixelRect rect, TextAlignment alignment) {
    UiText& t = list_.addText();
    t.text = std::move(value);
    t.size = 24;
    t.color = Color::white();
    t.rect = rect;
    t.alignment = alignment;
    t.clip = kScreen;
    return t;
  }

  // Clears to the background, draws the list and reads the frame back.
  void frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_->draw(list_);
    pixels_ = window_->readPixels();
    // at() computes its offsets with kWidth, so a frame of another width would be read at the
    // wrong pixels.
    ASSERT_EQ(pixels_.width, kWidth);
    // GL keeps an error until it is asked for, so this also catches one raised by texture calls in
    // the test body before frame().
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // Row 0 is the top: (20, 10) starts at byte (10 * 160 + 20) * 4 = 6480. The point must lie
  // inside the window.
  Rgba at(int x, int y) const {
    const std::uint8_t* p = pixels_.rgba.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  void expectAt(int x, int y, Rgba expected, int tolerance = 3) const {
    EXPECT_TRUE(near(at(x, y), expected, tolerance))
        << "at (" << x << ", " << y << "): " << show(at(x, y)) << ", expected " << show(expected);
  }
  // The pixels that differ from the background: their count and bounding box.
  struct Ink {
    int count = 0;
    // These start beyond the opposite sides, so the first pixel found sets all four; without ink,
    // right stays below left.
    int left = kWidth, top = kHeight, right = -1, bottom = -1;  // inclusive
  };
  Ink ink() const {
    Ink found;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The wide tolerance keeps faint glyph edges out. White at coverage c over the background
        // gives red 255 * c, so a pixel counts from about 16% on (41 / 255).
        if (!near(at(x, y), kBackground, 40)) {
          ++found.count;
          found.left = std::min(found.left, x);
          found.right = std::max(found.right, x);
          found.top = std::min(found.top, y);
          found.bottom = std::max(found.bottom, y);
        }
      }
    }
    return found;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<UiRendererGles> renderer_;
  fs::path folder_;
  GLuint picture_ = 0;
  UiDrawList list_;
  WindowPixels pixels_;
};

TEST_F(UiRendererGlesTest, APlainRectangleFillsItsRectInItsColourAndNothingOutsideItsClip) {
  quad({20, 10, 60, 40}, kRed);
  quad({100, 10, 50, 50}, {0, 1, 0, 1}, {110, 20, 20, 20});  // clipped to a smaller square
  frame();
  // A rect is x, y, width and height with an exclusive far edge: 20 + 60 = 80, so x = 79 is the
  // last red column and 80 is background again.
  expectAt(20, 10, {255, 0, 0});
  expectAt(79, 49, {255, 0, 0});
  for (const auto& [x, y] : {std::pair{19, 10}, {80, 10}, {20, 50}, {20, 9}}) {
    expectAt(x, y, kBackground);
  }
  expectAt(110, 20, {0, 255, 0});
  expectAt(129, 39, {0, 255, 0});
  for (const auto& [x, y] : {std::pair{109, 25}, {130, 25}, {115, 19}, {115, 40}, {101, 11}}) {
    expectAt(x, y, kBackground);
  }
}

TEST_F(UiRendererGlesTest, ASpriteShowsItsPixelsAtItsPlace) {
  // Four quadrants: red, green / blue, white.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int quadrant = (y / 2) * 2 + x / 2;
      const std::array<std::array<std::uint8_t, 4>, 4> colours{
          {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
      rgba.insert(rgba.end(), colours[quadrant].begin(), colours[quadrant].end());
    }
  }
  const fs::path file = writePng(folder_, "quadrants", 4, 4, rgba);
  sprite(file, {40, 20, 40, 40});
  frame();
  // Each texel covers 10 screen pixels, so points 5 pixels from the quad's sides fall on the
  // centres of its corner texels, where even linear filtering takes nothing from a neighbour.
  expectAt(45, 25, {255, 0, 0});
  expectAt(75, 25, {0, 255, 0});
  expectAt(45, 55, {0, 0, 255});
  expectAt(75, 55, {255, 255, 255});
  expectAt(39, 30, kBackground);
  expectAt(80, 30, kBackground);
  expectAt(50, 60, kBackground);
}

struct BlendCase {
  const char* name;
  std::array<std::uint8_t, 4> texel;  // the sprite's one colour; alpha 0 for a plain quad
  Color tint;
  Rgba expected;  // over the dark blue background

  friend void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererBlendTest : public UiRendererGlesTest,
                            public ::testing::WithParamInterface<BlendCase> {};

TEST_P(UiRendererBlendTest, ColourAndAlphaBlendOverTheBackground) {
  const BlendCase& c = GetParam();
  const PixelRect rect{30, 30, 40, 40};
  if (c.texel[3] == 0) {
    quad(rect, c.tint);
  } else {
    sprite(writePng(folder_, "texel", 2, 2, solid(2, 2, c.texel)), rect, c.tint);
  }
  frame();
  expectAt(50, 50, c.expected, 4);
}

// Texel and tint are multiplied, then blended as source * alpha + background * (1 - alpha).
// SpriteTransparentTimesHalf: alpha is 128 / 255 * 0.5 = 0.251, so red is 255 * 0.251 = 64 and
// blue 100 * 0.749 = 75. SpriteTintedHalf keeps 50 of the background's blue and adds 127.5, giving
// 178.
INSTANTIATE_TEST_SUITE_P(
    Blending, UiRendererBlendTest,
    ::testing::Values(
        BlendCase{"PlainOpaque", {0, 0, 0, 0}, {1, 1, 0, 1}, {255, 255, 0}},
        BlendCase{"PlainHalf", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {128, 0, 50}},
        BlendCase{"SpriteTinted", {255, 255, 255, 255}, {0, 1, 0, 1}, {0, 255, 0}},
        BlendCase{"SpriteTintedHalf", {255, 255, 255, 255}, {1, 1, 1, 0.5f}, {128, 128, 178}},
        BlendCase{"SpriteHalfTransparent", {255, 0, 0, 128}, {1, 1, 1, 1}, {128, 0, 50}},
        BlendCase{"SpriteTransparentTimesHalf", {255, 0, 0, 128}, {1, 1, 1, 0.5f}, {64, 0, 75}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  std::vector<std::pair<int, int>> filled;
  std::vector<std::pair<int, int>> empty;

  friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererFillTest : public UiRendererGlesTest,
                           public ::testing::WithParamInterface<FillCase> {};

// The quad spans (20, 20) to (120, 100); its centre is (70, 60).
TEST_P(UiRendererFillTest, AFilledQuadShowsOnlyItsPart) {
  const FillCase& c = GetParam();
  UiQuad& q = quad({20, 20, 100, 80}, kRed);
  q.fill = c.method;
  q.fillAmount = c.amount;
  frame();
  for (const auto& [x, y] : c.filled) {
    expectAt(x, y, {255, 0, 0});
  }
  for (const auto& [x, y] : c.empty) {
    expectAt(x, y, kBackground);
  }
}

// Horizontal grows from the left: 20 + 100 * 0.5 = 70 is the first empty column. Vertical grows
// from the bottom: 100 - 80 * 0.25 = 80 is the first filled row. Radial360 starts straight up and
// turns clockwise about the centre, so a quarter fills the upper right and three quarters leave
// just the upper left empty.
INSTANTIATE_TEST_SUITE_P(Fills, UiRendererFillTest,
                         ::testing::Values(FillCase{"HorizontalHalf",
                                                    FillMethod::Horizontal,
                                                    0.5f,
                                                    {{20, 20}, {69, 99}, {60, 60}},
                                                    {{70, 20}, {71, 60}, {119, 99}}},
                                           FillCase{"VerticalQuarter",
                                                    FillMethod::Vertical,
                                                    0.25f,
                                                    {{20, 80}, {119, 99}},
                                                    {{20, 79}, {70, 40}}},
                                           FillCase{"RadialQuarter",
                                                    FillMethod::Radial360,
                                                    0.25f,
                                                    {{75, 25}, {115, 55}},
                                                    {{65, 25}, {115, 65}, {25, 95}, {25, 25}}},
                                           FillCase{"RadialThreeQuarters",
                                                    FillMethod::Radial360,
                                                    0.75f,
                                                    {{75, 25}, {115, 95}, {25, 95}, {25, 65}},
                                                    {{25, 55}, {65, 25}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererGlesTest, NineSliceCornersKeepTheirSizeWhenTheQuadIsStretched) {
  // 16 x 16: a red border 4 pixels wide around a green middle.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(edge ? 255 : 0),
                               static_cast<std::uint8_t>(edge ? 0 : 255), 0, 255});
    }
  }
  UiQuad& q = sprite(writePng(folder_, "frame", 16, 16, rgba), {10, 10, 140, 100});
  // The border is in texels of the picture and borderScale in screen pixels per texel, so each
  // side takes 4 * 2 = 8 pixels although the picture is stretched to 140 x 100.
  q.border = {4, 4, 4, 4};
  q.borderScale = {2, 2};  // 8 screen pixels a side
  frame();
  const Rgba red{255, 0, 0};
  const Rgba green{0, 255, 0};
  for (const auto& [x, y] : {std::pair{13, 13}, {146, 13}, {13, 106}, {146, 106}, {80, 13}}) {
    expectAt(x, y, red);
  }
  // Stretched whole, the border would be 35 pixels wide and 25 high.
  for (const auto& [x, y] : {std::pair{40, 40}, {120, 80}, {80, 40}, {40, 60}}) {
    // (40, 40) is 30 pixels from the left side: past the 8-pixel border, but inside the 35 pixels
    // it would take if stretched with the quad.
    expectAt(x, y, green);
  }
}

using Texel = std::array<std::uint8_t, 4>;

constexpr Texel kGreenTexel{0, 255, 0, 255};
constexpr Texel kBlueTexel{0, 0, 255, 255};
constexpr Texel kYellowTexel{255, 255, 0, 255};

// A picture of `width` x `height` texels cut by `border` (texels) into red corners, blue edges
// and a `middle`.
std::vector<std::uint8_t> sliced(int width, int height, SpriteBorder border, Texel middle) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < height; ++y) {
    const bool rowInside = y >= border.top && y < height - border.bottom;
    for (int x = 0; x < width; ++x) {
      const bool columnInside = x >= border.left && x < width - border.right;
      // Inside on both axes is the middle, on just one an edge, on neither a corner. A 16 x 16
      // picture with left 2, top 3, right 4 and bottom 5 has its middle in columns 2 to 11 and
      // rows 3 to 10.
      const Texel& colour = rowInside && columnInside   ? middle
                            : rowInside || columnInside ? kBlueTexel
                                                        : kRedTexel;
      out.insert(out.end(), colour.begin(), colour.end());
    }
  }
  return out;
}

struct SliceCase {
  const char* name;
  Vec2 borderScale;
  int scale;  // the copy asked for
  // The border at each side of the stretched quad [screen pixels], and the middle's colour.
  float left, top, right, bottom;
  Rgba middle;

  friend void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererSliceTest : public UiRendererGlesTest,
                            public ::testing::WithParamInterface<SliceCase> {
 protected:
  enum class Channel { Red, Blue };
  // How many pixels from (x, y) on, one (dx, dy) step at a time, are mostly `channel`.
  int run(Channel channel, int x, int y, int dx, int dy) const {
    int length = 0;
    for (; x >= 0 && x < kWidth && y >= 0 && y < kHeight; x += dx, y += dy, ++length) {
      const Rgba c = at(x, y);
      const int main = channel == Channel::Red ? c.r : c.b;
      const int other = channel == Channel::Red ? c.b : c.r;
      // A tie ends the run, so yellow and white count as neither channel. The background (0, 0,
      // 100) does count as Blue, so a blue run has to start on the quad and head inwards or along
      // it to measure an edge.
      if (main <= other || main <= c.g) {
        break;
      }
    }
    return length;
  }
};

// The quad spans (10, 10) to (150, 110). Its picture is 16 x 16 with a border of 2, 3, 4 and 5
// pixels (left, top, right, bottom) around a green middle; its 2x copy has the same border in
// twice the texels around a yellow middle.
TEST_P(UiRendererSliceTest, CornersKeepTheirSizeOnScreenWhileEdgesAndMiddleStretch) {
  const SliceCase& c = GetParam();
  // The order here is left, bottom, right, top, unlike SliceCase, which lists left, top, right,
  // bottom.
  const SpriteBorder border{2, 5, 4, 3};
  const fs::path file = writePng(folder_, "slice", 16, 16, sliced(16, 16, border, kGreenTexel));
  // The denser copy is found by its name beside the base file. Its yellow middle shows which of
  // the two was drawn, and its border is cut at twice the texels, while q.border below stays in
  // texels of the base picture.
  writePng(folder_, "slice@2x", 32, 32, sliced(32, 32, {4, 10, 8, 6}, kYellowTexel));
  UiQuad& q = sprite(file, {10, 10, 140, 100});
  q.border = border;
  q.borderScale = c.borderScale;
  q.scale = c.scale;
  frame();
  using enum Channel;
  // The corners, each way from the quad's own corner.
  EXPECT_NEAR(run(Red, 10, 10, 1, 0), c.left, 1);
  EXPECT_NEAR(run(Red, 10, 10, 0, 1), c.top, 1);
  EXPECT_NEAR(run(Red, 149, 109, -1, 0), c.right, 1);
  EXPECT_NEAR(run(Red, 149, 109, 0, -1), c.bottom, 1);
  // The edges keep the border's thickness across and stretch along.
  EXPECT_NEAR(run(Blue, 10, 60, 1, 0), c.left, 1);
  EXPECT_NEAR(run(Blue, 149, 60, -1, 0), c.right, 1);
  EXPECT_NEAR(run(Blue, 80, 10, 0, 1), c.top, 1);
  EXPECT_NEAR(run(Blue, 80, 109, 0, -1), c.bottom, 1);
  // Starts one pixel past the corner, so the count comes out about one short. ThickBorders: from x
  // = 27 the edge runs up to the right corner at 150 - 32 = 118, 91 pixels against the 92
  // expected.
  EXPECT_NEAR(run(Blue, 10 + static_cast<int>(c.left) + 1, 10, 1, 0), 140 - c.left - c.right, 2);
  // The middle fills everything between the borders (its outer texels blend with theirs).
  const float spanX = 140 - c.left - c.right;
  const float spanY = 100 - c.top - c.bottom;
  const auto inner = [](float start, float span, float part) {
    return static_cast<int>(start + span * part);
  };
  // Quarter points stay clear of the blended rim. ThickBorders: spanX is 140 - 16 - 32 = 92 pixels
  // for 10 green texels, so the first point lies 23 pixels, or 2.5 texels, in from the border.
  for (const float partX : {0.25f, 0.5f, 0.75f}) {
    for (const float partY : {0.25f, 0.5f, 0.75f}) {
      expectAt(inner(10 + c.left, spanX, partX), inner(10 + c.top, spanY, partY), c.middle, 8);
    }
  }
  for (const auto& [x, y] : {std::pair{9, 60}, {150, 60}, {80, 9}, {80, 110}}) {
    expectAt(x, y, kBackground);
  }
}

// Each side is the border in texels times borderScale on its axis: EachAxisItsOwnScale has left 2
// * 3 = 6 and right 4 * 3 = 12, but top 3 and bottom 5. FromTheDenserCopy expects the same sizes
// as TwoPixelsATexel and another middle colour: choosing the 2x picture must not thicken the
// border.
INSTANTIATE_TEST_SUITE_P(
    Slices, UiRendererSliceTest,
    ::testing::Values(SliceCase{"OnePixelATexel", {1, 1}, 1, 2, 3, 4, 5, {0, 255, 0}},
                      SliceCase{"TwoPixelsATexel", {2, 2}, 1, 4, 6, 8, 10, {0, 255, 0}},
                      SliceCase{"FromTheDenserCopy", {2, 2}, 2, 4, 6, 8, 10, {255, 255, 0}},
                      SliceCase{"EachAxisItsOwnScale", {3, 1}, 1, 6, 3, 12, 5, {0, 255, 0}},
                      SliceCase{"ThickBorders", {8, 4}, 1, 16, 12, 32, 20, {0, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererGlesTest, EachScaleDrawsTheDensestCopyThatExistsUpToIt) {
  const fs::path file = writePng(folder_, "pick", 4, 4, solid(4, 4, kRedTexel));
  writePng(folder_, "pick@2x", 8, 8, solid(8, 8, kGreenTexel));
  // The scale is an upper limit: 1 takes the base file, 2 the @2x copy, and 3 falls back to @2x.
  // "lone" has no copies, so the base file serves 3 as well.
  sprite(file, {10, 10, 40, 40}).scale = 1;
  sprite(file, {60, 10, 40, 40}).scale = 2;
  sprite(file, {110, 10, 40, 40}).scale = 3;  // there is no 3x copy
  const fs::path lone = writePng(folder_, "lone", 4, 4, solid(4, 4, kBlueTexel));
  sprite(lone, {10, 60, 40, 40}).scale = 3;
  frame();
  expectAt(30, 30, {255, 0, 0});
  expectAt(80, 30, {0, 255, 0});
  expectAt(130, 30, {0, 255, 0});
  expectAt(30, 80, {0, 0, 255});
  // Each copy fills the whole quad, the smaller picture no less than the denser one.
  expectAt(11, 11, {255, 0, 0});
  expectAt(61, 11, {0, 255, 0});
  expectAt(99, 49, {0, 255, 0});
}

struct TextCase {
  const char* name;
  const char* text;

  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererTextTest : public UiRendererGlesTest,
                           public ::testing::WithParamInterface<TextCase> {};

TEST_P(UiRendererTextTest, TextLeavesInkOnlyInsideItsRectCentredWhenAlignedCentre) {
  const PixelRect rect{20, 30, 120, 60};
  text(GetParam().text, rect, TextAlignment::MiddleCenter);
  frame();
  const Ink found = ink();
  // Without this an empty frame would pass: its left 160 and right -1 satisfy both bounds and
  // average 79.5, and top 120 with bottom -1 averages 59.5.
  EXPECT_GT(found.count, 40);
  EXPECT_GE(found.left, 20);
  EXPECT_LE(found.right, 139);
  EXPECT_GE(found.top, 30);
  EXPECT_LE(found.bottom, 89);
  // The rect's pixels run from 20 to 139 and from 30 to 89, hence the centres 79.5 and 59.5. The
  // vertical tolerance is wider because glyph ink need not be centred in its line: "Hola" has
  // nothing below the baseline.
  EXPECT_NEAR((found.left + found.right) / 2.0, 79.5, 3);
  EXPECT_NEAR((found.top + found.bottom) / 2.0, 59.5, 6);
}

INSTANTIATE_TEST_SUITE_P(Scripts, UiRendererTextTest,
                         ::testing::Values(TextCase{"Latin", "Hola"},
                                           TextCase{"Cyrillic", "Привет"},
                                           TextCase{"Chinese", "中文"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererGlesTest, TextAlignedLeftStartsAtItsRectsLeftEdge) {
  text("Hola", {30, 20, 120, 40}, TextAlignment::UpperLeft);
  frame();
  const Ink found = ink();
  EXPECT_NEAR(found.left, 30, 3);
  // Ink starts lower than the rect's top by the gap a line leaves above its tallest glyph, hence
  // the wider tolerance.
  EXPECT_NEAR(found.top, 20, 8);
}

TEST_F(UiRendererGlesTest, APictureQuadShowsTheTextureTheLookupGives) {
  // As a framebuffer holds it: the first row is the picture's bottom (red, green), then its top
  // (blue, white).
  const std::array<std::uint8_t, 16> texels{255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
  glGenTextures(1, &picture_);
  glBindTexture(GL_TEXTURE_2D, picture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The default minifying filter needs mipmaps, which this one-level texture lacks. Nearest
  // sampling also keeps the four texels from mixing.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  UiQuad& map = quad({20, 20, 40, 40}, Color::white());
  map.kind = UiQuadKind::Picture;
  map.sprite = "map";
  UiQuad& none = quad({100, 20, 40, 40}, Color::white());
  none.kind = UiQuadKind::Picture;
  none.sprite = "minimap";  // nothing to show yet
  frame();
  // The texture's last row comes out on top: a picture is drawn the other way up from a sprite
  // file, whose first row is its top.
  expectAt(25, 25, {0, 0, 255});
  expectAt(55, 25, {255, 255, 255});
  expectAt(25, 55, {255, 0, 0});
  expectAt(55, 55, {0, 255, 0});
  expectAt(120, 40, kBackground);
}

TEST_F(UiRendererGlesTest, SpritesRectanglesAndTextsOfManyClipsShareOneDrawCall) {
  const fs::path white = writePng(folder_, "white", 2, 2, solid(2, 2, {255, 255, 255, 255}));
  sprite(white, {10, 10, 20, 20});
  quad({40, 10, 20, 20}, kRed, {40, 10, 10, 20});
  text("Hola", {10, 40, 80, 30}, TextAlignment::MiddleLeft);
  sprite(white, {100, 10, 20, 20}).clip = {100, 10, 20, 5};
  frame();
  // Three different clips and a mix of sprites, a rectangle and text still go out together, so a
  // change of clip must not start a new draw call.
  EXPECT_EQ(renderer_->drawCalls(), 1);
  expectAt(45, 15, {255, 0, 0});
  expectAt(55, 15, kBackground);
  expectAt(110, 12, {255, 255, 255});
  expectAt(110, 20, kBackground);

  UiQuad& map = quad({130, 10, 20, 20}, Color::white());  // another texture, then the sprites'
  map.kind = UiQuadKind::Picture;
  map.sprite = "map";
  glGenTextures(1, &picture_);
  glBindTexture(GL_TEXTURE_2D, picture_);
  // A 1 x 1 texture is complete with this single level, so it needs no filter settings, unlike a
  // larger one.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kRedTexel.data());
  sprite(white, {10, 80, 20, 20});
  frame();
  // The list now holds the first four items, the picture and one more sprite. The picture stands
  // between sprites, so they need a call on each side of it: 1 + 1 + 1 = 3. A count kept across
  // frames would give 4, so drawCalls() covers the last draw alone.
  EXPECT_EQ(renderer_->drawCalls(), 3);
}

TEST_F(UiRendererGlesTest, WithoutItsFontsTextsAreLeftOutAndTheRestStillDraws) {
  // The test's own folder holds no fonts. The new renderer is built before the assignment destroys
  // the one from SetUp(), so both exist for a moment in the same GL context.
  renderer_ = std::make_unique<UiRendererGles>([this] { return window_->drawableSize(); },
                                               [](std::string_view) { return 0u; }, folder_);
  text("Hola", {10, 10, 100, 40}, TextAlignment::MiddleCenter);
  quad({120, 10, 20, 20}, kRed);
  frame();
  const Ink found = ink();
  EXPECT_EQ(found.count, 20 * 20);
  EXPECT_EQ(found.left, 120);
}

TEST_F(UiRendererGlesTest, ASpriteThatCannotBeLoadedDrawsNothingAndTheRestStillDraws) {
  sprite(folder_ / "missing.png", {10, 10, 40, 40});
  // The quad follows the sprite in the list, so its red pixels show that a failed load does not
  // end the draw.
  quad({60, 10, 40, 40}, kRed);
  frame();
  expectAt(30, 30, kBackground);
  expectAt(80, 30, {255, 0, 0});
}

}  // namespace
}  // namespace orb
