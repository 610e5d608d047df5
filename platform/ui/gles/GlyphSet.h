#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orb {

// Where a glyph lies in the atlas and how it sits on its line, in pixels of the packing size.
struct Glyph {
  // The glyph's box from the pen position on the baseline (y down).
  float left = 0, top = 0, right = 0, bottom = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its texels in the atlas, 0..1
  float advance = 0;                     // how far the pen moves after it
};

// A font file and which font in it: a collection (".ttc") holds several, counted from 0.
struct FontFace {
  std::filesystem::path path;
  int index = 0;
};

// The glyphs of one text style packed into a coverage bitmap (one byte a texel) by stb_truetype,
// at kPackSize pixels with 2x2 oversampling, and drawn at any size by scaling. Each character
// comes from the first face that has it, so a Latin font can be followed by a Chinese one.
// ASCII, Latin-1, Latin Extended-A, Cyrillic and general punctuation are asked for from the
// start; any other character is added when a text asks for it, which packs the whole bitmap
// again (growing it when the glyphs no longer fit). Main thread only.
class GlyphSet {
 public:
  static constexpr float kPackSize = 32;  // [pixels]

  // Faces that cannot be read are logged and left out.
  explicit GlyphSet(std::span<const FontFace> faces);
  ~GlyphSet();
  GlyphSet(const GlyphSet&) = delete;
  GlyphSet& operator=(const GlyphSet&) = delete;

  // At least one face was read.
  bool usable() const { return !faces_.empty(); }
  // Makes the next `pack` include `codepoint`; nothing when it is in already or no face has it.
  void request(char32_t codepoint);
  // Packs again when characters were requested since the last pack; true when the bitmap
  // changed.
  bool pack();
  // The glyph of a requested character (empty until packed); null for a character never
  // requested or that no face has.
  const Glyph* find(char32_t codepoint) const;

  // The first face's line metrics at kPackSize: the baseline below the top of a line, and the
  // distance between baselines.
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const std::uint8_t> bitmap() const { return bitmap_; }

 private:
  struct Face;

  void loadFace(const FontFace& face);
  bool packInto(int width, int height);
  void readGlyphs();

  std::vector<Face> faces_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_set<char32_t> missing_;
  bool dirty_ = false;
  float ascent_ = 0;
  float lineHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bitmap_;
};

}  // namespace orb
