/*
 * Checks where laid out glyphs land: line breaks, wrapping, alignment, missing characters and
 * size. The tests compare relations, such as line numbers and ink boxes, instead of fixed
 * coordinates, so they depend little on the fonts' exact metrics. A UiText goes through layOut,
 * which prepares its glyphs in the shared GlyphSet and returns their rectangles; lines and ink
 * then reduce these to something easy to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/gles/GlyphSet.h"
#include "platform/ui/gles/TextLayout.h"

namespace orb {
namespace {

const std::string kFonts = std::string(ORB_ASSETS_DIR) + "/Fonts/";

// The glyph set is shared by the whole suite, so the fonts are opened once and glyphs requested by
// one test stay in the set for later ones. The TextLayout is a plain member and is new for each
// test.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // DejaVu Sans has no Chinese characters, so the wrapping test for Chinese depends on the
    // second face.
    const std::array<FontFace, 2> faces{FontFace{kFonts + "DejaVuSans.ttf", 0},
                                        FontFace{kFonts + "wqy-microhei.ttc", 0}};
    glyphs_ = std::make_unique<GlyphSet>(faces);
  }
  static void TearDownTestSuite() { glyphs_.reset(); }

  static UiText text(std::string value, PixelRect rect, float size = 20,
                     TextAlignment alignment = TextAlignment::UpperLeft) {
    UiText t;
    t.text = std::move(value);
    t.rect = rect;
    t.clip = rect;
    t.size = size;
    t.alignment = alignment;
    return t;
  }

  // The order matters: the text's glyphs are requested, then packed, and only then laid out. The
  // result is copied into a vector so that a test can hold several layouts made by the same
  // TextLayout.
  std::vector<PlacedGlyph> layOut(const UiText& t) {
    TextLayout::request(t, *glyphs_);
    glyphs_->pack();
    const auto placed = layout_.layOut(t, *glyphs_);
    return {placed.begin(), placed.end()};
  }

  // The line each glyph sits on, from the top of a text aligned to the top of its rectangle.
  static std::vector<int> lines(const std::vector<PlacedGlyph>& placed, const UiText& t) {
    // The set gives its line height at kPackSize, so it is scaled to the text's own size.
    const float lineHeight = glyphs_->lineHeight() * t.size / GlyphSet::kPackSize;
    std::vector<int> out;
    for (const PlacedGlyph& g : placed) {
      const float middle = g.rect.y + g.rect.height / 2;
      out.push_back(static_cast<int>(std::floor((middle - t.rect.y) / lineHeight)));
    }
    return out;
  }

  // The bounding box of the glyph rectangles. It needs at least one glyph: with none, the start
  // values remain and the width and height come out negative.
  static PixelRect ink(const std::vector<PlacedGlyph>& placed) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const PlacedGlyph& g : placed) {
      left = std::min(left, g.rect.x);
      top = std::min(top, g.rect.y);
      right = std::max(right, g.rect.x + g.rect.width);
      bottom = std::max(bottom, g.rect.y + g.rect.height);
    }
    return {left, top, right - left, bottom - top};
  }

  static inline std::unique_ptr<GlyphSet> glyphs_;
  TextLayout layout_;
};

TEST_F(TextLayoutTest, LinesEndAtLineBreaks) {
  const UiText t = text("Ab\nCd\n\nE", {0, 0, 400, 200});
  EXPECT_EQ(lines(layOut(t), t), (std::vector<int>{0, 0, 1, 1, 3}));
}

TEST_F(TextLayoutTest, LongLinesWrapAtSpacesToTheRectanglesWidth) {
  const UiText wide = text("one two three", {0, 0, 1000, 100});
  const float oneTwo = ink(layOut(text("one two", {0, 0, 1000, 100}))).width;
  // Ink is a little narrower than the room the text takes, so 4 pixels are added to let "one two"
  // fit while "three" still does not.
  const UiText t = text("one two three", {0, 0, oneTwo + 4, 100});
  // Spaces place no glyphs: the 13 characters give 11 entries, and index 6 is the first letter of
  // "three".
  EXPECT_EQ(lines(layOut(wide), wide), (std::vector<int>(11, 0)));
  const std::vector<PlacedGlyph> placed = layOut(t);
  EXPECT_EQ(lines(placed, t), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_LT(placed[6].rect.x, 3) << "the wrapped word starts the next line";
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharacters) {
  const float one = ink(layOut(text("中", {0, 0, 1000, 100}))).width;
  // A width of 2.6 characters holds two with some slack but never a third, so six characters fill
  // three lines without any space to break at.
  const UiText t = text("中文中文中文", {0, 0, one * 2.6f, 200});
  EXPECT_EQ(lines(layOut(t), t), (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

TEST_F(TextLayoutTest, AWordTooLongForALineBreaksInsideIt) {
  const UiText t = text("WWWWWWWWWW", {10, 0, 45, 400});
  const std::vector<PlacedGlyph> placed = layOut(t);
  ASSERT_EQ(placed.size(), 10u);
  EXPECT_GT(lines(placed, t).back(), 2);
  for (const PlacedGlyph& g : placed) {
    // The rectangle runs from x = 10 to 55, and one pixel is allowed for ink that reaches past the
    // edge.
    EXPECT_LE(g.rect.x + g.rect.width, 10 + 45 + 1);
  }
}

struct AlignmentCase {
  const char* name;
  TextAlignment alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom

  friend void PrintTo(const AlignmentCase& c, std::ostream* out) { *out << c.name; }
};

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextAlignmentTest : public TextLayoutTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, TheTextSitsWhereItsAlignmentSays) {
  const AlignmentCase& c = GetParam();
  const PixelRect rect{100, 100, 300, 120};
  const PixelRect box = ink(layOut(text("Hello", rect, 30, c.alignment)));
  // Column 0, 1 or 2 takes none, half or all of the free width. With 200 pixels free, the ink
  // would start at 100, 200 or 300.
  const float expectedX = rect.x + (rect.width - box.width) * static_cast<float>(c.column) / 2;
  EXPECT_NEAR(box.x, expectedX, 4);
  // The ink of capitals sits a few pixels inside its line's box.
  const float expectedY = rect.y + (rect.height - box.height) * static_cast<float>(c.row) / 2;
  EXPECT_NEAR(box.y, expectedY, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignmentTest,
    ::testing::Values(AlignmentCase{"UpperLeft", TextAlignment::UpperLeft, 0, 0},
                      AlignmentCase{"UpperRight", TextAlignment::UpperRight, 2, 0},
                      AlignmentCase{"MiddleCenter", TextAlignment::MiddleCenter, 1, 1},
                      AlignmentCase{"MiddleLeft", TextAlignment::MiddleLeft, 0, 1},
                      AlignmentCase{"LowerCenter", TextAlignment::LowerCenter, 1, 2},
                      AlignmentCase{"LowerRight", TextAlignment::LowerRight, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, CharactersNoFontHasTakeNoRoom) {
  const PixelRect rect{0, 0, 400, 100};
  const std::vector<PlacedGlyph> plain = layOut(text("ab", rect));
  // The \U escape takes exactly eight digits, so the b after it is a letter of its own. It must
  // land where it does in "ab".
  const std::vector<PlacedGlyph> withMissing = layOut(text("a\U0010FFFDb", rect));
  ASSERT_EQ(withMissing.size(), 2u);
  EXPECT_EQ(withMissing[1].rect, plain[1].rect);
}

TEST_F(TextLayoutTest, BadBytesShowTheReplacementCharacter) {
  // The byte 0xFF never occurs in valid UTF-8. The literal is split because a \x escape would
  // otherwise take the b as another hex digit. The three glyphs are a, the replacement and b.
  EXPECT_EQ(layOut(text("a\xFF"
                        "b",
                        {0, 0, 400, 100}))
                .size(),
            3u);
}

TEST_F(TextLayoutTest, TheSizeScalesTheGlyphs) {
  const PixelRect rect{0, 0, 400, 200};
  const float small = ink(layOut(text("H", rect, 20))).height;
  const float large = ink(layOut(text("H", rect, 40))).height;
  EXPECT_NEAR(large, 2 * small, 1);
  // A size of zero or an empty string gives no glyphs at all, which is why neither goes through
  // ink.
  EXPECT_TRUE(layOut(text("H", rect, 0)).empty());
  EXPECT_TRUE(layOut(text("", rect)).empty());
}

}  // namespace
}  // namespace orb
