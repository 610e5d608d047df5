#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/UiDrawList.h"

namespace orb {

class GlyphSet;

// One glyph of a laid-out text: where it goes on the screen and its texels in the atlas.
struct PlacedGlyph {
  PixelRect rect;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Places a text's glyphs in its rectangle: lines end at '\n' and wrap to the rectangle's width
// (at spaces, between Chinese or Japanese characters, or inside a word too long for a line), and
// the block of lines sits where the text's alignment says. Characters no font has take no room.
// Keeps its storage, so laying out every frame allocates nothing once warm.
class TextLayout {
 public:
  // Asks `glyphs` for every character of `text` (see GlyphSet::request).
  static void request(const UiText& text, GlyphSet& glyphs);
  // The glyphs with ink, valid until the next call.
  std::span<const PlacedGlyph> layOut(const UiText& text, const GlyphSet& glyphs);

 private:
  struct Line {
    std::size_t begin = 0, end = 0;  // indices into codepoints_
    float width = 0;                 // [pixels]
  };

  void decode(const UiText& text, const GlyphSet& glyphs, float scale);
  void breakLines(float maxWidth);
  void place(const UiText& text, const GlyphSet& glyphs, float scale);

  std::vector<char32_t> codepoints_;
  std::vector<float> advances_;  // [pixels] on screen, one per code point
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> placed_;
};

}  // namespace orb
