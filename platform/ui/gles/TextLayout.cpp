/*
 * Turns a text into glyph rectangles on the screen in three passes that share the member buffers.
 * The first decodes the text into code points with scaled advances, the second cuts these into
 * lines by index, and the third emits rectangles line by line. Each pass reads what the one before
 * it left, so their order is fixed. Characters must already be requested and packed in the glyph
 * set for a layout to find them.
 */
#include "platform/ui/gles/TextLayout.h"

#include <cmath>

#include "platform/ui/gles/GlyphSet.h"
#include "platform/ui/gles/Utf8.h"

namespace orb {
namespace {

// Room for rounding, so that a text exactly as wide as its rectangle stays on one line.
constexpr float kWidthSlack = 0.01f;

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Chinese and Japanese text has no spaces: a line may break before or after any of these.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace

void TextLayout::request(const UiText& text, GlyphSet& glyphs) {
  for (std::size_t at = 0; at < text.text.size();) {
    const char32_t c = nextCodepoint(text.text, at);
    if (c != '\n') {
      glyphs.request(c);
    }
  }
}

std::span<const PlacedGlyph> TextLayout::layOut(const UiText& text, const GlyphSet& glyphs) {
  placed_.clear();
  if (text.size <= 0 || !glyphs.usable()) {
    return {};
  }
  const float scale = text.size / GlyphSet::kPackSize;
  decode(text, glyphs, scale);
  breakLines(text.rect.width);
  place(text, glyphs, scale);
  return placed_;
}

void TextLayout::decode(const UiText& text, const GlyphSet& glyphs, float scale) {
  codepoints_.clear();
  advances_.clear();
  for (std::size_t at = 0; at < text.text.size();) {
    const char32_t c = nextCodepoint(text.text, at);
    // A character without a glyph is dropped from both lists, so an index means the same character
    // in codepoints_ and advances_. A newline is kept, with advance 0, for breakLines to find.
    const Glyph* glyph = c != '\n' ? glyphs.find(c) : nullptr;
    if (c == '\n' || glyph != nullptr) {
      codepoints_.push_back(c);
      advances_.push_back(glyph != nullptr ? glyph->advance * scale : 0);
    }
  }
}

void TextLayout::breakLines(float maxWidth) {
  lines_.clear();
  const bool wraps = maxWidth > 0;
  Line line;
  float width = 0;
  // The last place the line may break: where the line would end and the next one start.
  bool canBreak = false;
  Line atBreak;
  std::size_t nextStart = 0;
  for (std::size_t i = 0; i < codepoints_.size(); ++i) {
    const char32_t c = codepoints_[i];
    if (c == '\n') {
      lines_.push_back({line.begin, i, width});
      line.begin = i + 1;
      width = 0;
      canBreak = false;
      continue;
    }
    if (i > line.begin && (breaksAnywhere(c) || breaksAnywhere(codepoints_[i - 1]))) {
      canBreak = true;
      atBreak = {line.begin, i, width};
      nextStart = i;
    }
    // A line broken here ends before the space and the next starts after it. With advances of 10
    // and a width of 35, "ab cd" overflows at 'c' and gives the ranges 0..2 and 3..5, both 20
    // wide.
    if (isSpace(c)) {
      canBreak = true;
      atBreak = {line.begin, i, width};
      nextStart = i + 1;
    } else if (wraps && i > line.begin && width + advances_[i] > maxWidth + kWidthSlack) {
      if (canBreak) {
        lines_.push_back(atBreak);
        line.begin = nextStart;
        width = 0;
        // The characters carried over from behind the break belong to the new line, so its width
        // starts with theirs.
        for (std::size_t k = line.begin; k < i; ++k) {
          width += advances_[k];
        }
        canBreak = false;
      }
      // With no usable break, the line is cut before this character. Requiring i > line.begin
      // leaves at least one character on the line, even one wider than the rectangle.
      if (i > line.begin && width + advances_[i] > maxWidth + kWidthSlack) {
        lines_.push_back({line.begin, i, width});
        line.begin = i;
        width = 0;
      }
    }
    width += advances_[i];
  }
  // No newline ends the last line, so it is added here; an empty text still yields one empty line.
  lines_.push_back({line.begin, codepoints_.size(), width});
}

void TextLayout::place(const UiText& text, const GlyphSet& glyphs, float scale) {
  const auto alignment = static_cast<int>(text.alignment);
  const int column = alignment % 3;  // left, centre, right
  const int row = alignment / 3;     // upper, middle, lower
  const float lineHeight = glyphs.lineHeight() * scale;
  const float block = lineHeight * static_cast<float>(lines_.size());
  // Row 0, 1 or 2 puts none, half or all of the spare height above the block: 40 used of 100
  // starts the middle row 30 down.
  const float top = text.rect.y + (text.rect.height - block) * static_cast<float>(row) / 2;
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float baseline =
        std::round(top + glyphs.ascent() * scale + lineHeight * static_cast<float>(l));
    float pen = text.rect.x + (text.rect.width - line.width) * static_cast<float>(column) / 2;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph* glyph = glyphs.find(codepoints_[i]);
      if (glyph != nullptr && glyph->right > glyph->left && glyph->bottom > glyph->top) {
        const PixelRect rect{pen + glyph->left * scale, baseline + glyph->top * scale,
                             (glyph->right - glyph->left) * scale,
                             (glyph->bottom - glyph->top) * scale};
        placed_.push_back({rect, glyph->u0, glyph->v0, glyph->u1, glyph->v1});
      }
      pen += advances_[i];
    }
  }
}

}  // namespace orb
