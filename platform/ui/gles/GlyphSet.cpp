/*
 * Collects the characters that texts ask for and rasterises them into one coverage bitmap. request
 * only assigns a character to a face and marks the set dirty; pack does the work, trying growing
 * bitmap sizes through packInto and then copying the results into glyphs_ with readGlyphs.
 * Characters must therefore be requested before pack, and their boxes read after it. A repack
 * starts from nothing and can move any glyph.
 */
#include "platform/ui/gles/GlyphSet.h"

// stb_truetype packs with stb_rect_pack, and shares its types, only when that comes first.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/gles/MappedFile.h"
#include "platform/ui/gles/Utf8.h"

namespace orb {
namespace {

// Characters every text style packs from the start, as [first, last] ranges.
constexpr char32_t kStartRanges[][2] = {
    {0x20, 0x7E},      // ASCII
    {0xA0, 0xFF},      // Latin-1
    {0x100, 0x17F},    // Latin Extended-A
    {0x400, 0x4FF},    // Cyrillic
    {0x2000, 0x206F},  // general punctuation
    {kReplacementCharacter, kReplacementCharacter},
};

// Bitmap sizes tried in turn until every glyph fits; the largest is the biggest texture every
// GLES 3.0 device takes.
constexpr int kSizes[][2] = {{1024, 1024}, {2048, 1024}, {2048, 2048}};

// Font files larger than this are refused.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

}  // namespace

// One font and the characters taken from it. `info` points into the mapped file, so `file` must
// live as long; moving a Face keeps the mapping at the same address. packed[i] belongs to
// codepoints[i].
struct GlyphSet::Face {
  std::unique_ptr<MappedFile> file;
  int index = 0;
  stbtt_fontinfo info{};
  std::vector<int> codepoints;  // the characters this face gives
  std::vector<stbtt_packedchar> packed;
};

GlyphSet::GlyphSet(std::span<const FontFace> faces) {
  faces_.reserve(faces.size());
  for (const FontFace& face : faces) {
    loadFace(face);
  }
  if (faces_.empty()) {
    return;
  }
  stbtt_fontinfo& first = faces_.front().info;
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&first, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&first, kPackSize);
  ascent_ = static_cast<float>(ascent) * scale;
  // stb_truetype gives the descent as a negative number, so subtracting it adds. Ascent 800,
  // descent -200 and gap 100 give a scale of 32 / 1000, an ascent of 25.6 pixels and a line height
  // of 35.2.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;
  for (const auto& range : kStartRanges) {
    for (char32_t c = range[0]; c <= range[1]; ++c) {
      request(c);
    }
  }
}

// Defined here because the vector of faces needs Face to be a complete type.
GlyphSet::~GlyphSet() = default;

void GlyphSet::loadFace(const FontFace& face) {
  Face loaded;
  loaded.file = MappedFile::open(face.path, kMaxFontBytes);
  if (!loaded.file) {
    Log::error("UI text: cannot read the font " + face.path.string());
    return;
  }
  loaded.index = face.index;
  const int offset = stbtt_GetFontOffsetForIndex(loaded.file->data(), face.index);
  if (offset < 0 || stbtt_InitFont(&loaded.info, loaded.file->data(), offset) == 0) {
    Log::error("UI text: " + face.path.string() + " holds no font " + std::to_string(face.index));
    return;
  }
  faces_.push_back(std::move(loaded));
}

void GlyphSet::request(char32_t codepoint) {
  if (glyphs_.contains(codepoint) || missing_.contains(codepoint)) {
    return;
  }
  for (Face& face : faces_) {
    if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint)) != 0) {
      face.codepoints.push_back(static_cast<int>(codepoint));
      // The empty entry makes `find` succeed before the next pack and keeps a second request from
      // adding the character twice.
      glyphs_.emplace(codepoint, Glyph{});
      dirty_ = true;
      return;
    }
  }
  // Remembered, so that a text with an unsupported character does not search every face again.
  missing_.insert(codepoint);
}

bool GlyphSet::pack() {
  if (!dirty_) {
    return false;
  }
  // Cleared even if the glyphs turn out not to fit: packing again without a new character would
  // give the same result.
  dirty_ = false;
  bool packed = false;
  for (const auto& size : kSizes) {
    if (packInto(size[0], size[1])) {
      packed = true;
      break;
    }
  }
  if (!packed) {
    Log::warning("UI text: the glyphs do not all fit in the largest atlas; some are not drawn");
  }
  readGlyphs();
  return true;
}

bool GlyphSet::packInto(int width, int height) {
  width_ = width;
  height_ = height;
  bitmap_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  stbtt_pack_context context;
  if (stbtt_PackBegin(&context, bitmap_.data(), width, height, 0, 1, nullptr) == 0) {
    return false;
  }
  // stbtt_PackBegin resets the oversampling to 1x1, so this has to come after it and before the
  // ranges are packed.
  stbtt_PackSetOversampling(&context, 2, 2);
  bool all = true;
  for (Face& face : faces_) {
    // Zeroed for each attempt, so a glyph that finds no room has an empty box and no advance
    // instead of values from a smaller bitmap.
    face.packed.assign(face.codepoints.size(), stbtt_packedchar{});
    if (face.codepoints.empty()) {
      continue;
    }
    stbtt_pack_range range{};
    range.font_size = kPackSize;
    range.array_of_unicode_codepoints = face.codepoints.data();
    range.num_chars = static_cast<int>(face.codepoints.size());
    range.chardata_for_range = face.packed.data();
    // The call stands before `&& all` so that the remaining faces are still packed after one has
    // failed.
    all = stbtt_PackFontRanges(&context, face.file->data(), face.index, &range, 1) != 0 && all;
  }
  stbtt_PackEnd(&context);
  return all;
}

void GlyphSet::readGlyphs() {
  const auto w = static_cast<float>(width_);
  const auto h = static_cast<float>(height_);
  for (const Face& face : faces_) {
    for (std::size_t i = 0; i < face.codepoints.size(); ++i) {
      const stbtt_packedchar& p = face.packed[i];
      Glyph& glyph = glyphs_[static_cast<char32_t>(face.codepoints[i])];
      // Set on its own first, because a blank glyph skips the box below but must still move the
      // pen.
      glyph.advance = p.xadvance;
      // Oversampling pads even a blank glyph (a space) to a texel: keep it without a box.
      const int index = stbtt_FindGlyphIndex(&face.info, face.codepoints[i]);
      if (stbtt_IsGlyphEmpty(&face.info, index) == 0) {
        // Texels become fractions of the current bitmap: x0 = 256 is 0.25 at a width of 1024 but
        // 0.125 at 2048, so coordinates copied before a repack no longer fit.
        glyph = {p.xoff,   p.yoff,   p.xoff2,  p.yoff2,   p.x0 / w,
                 p.y0 / h, p.x1 / w, p.y1 / h, p.xadvance};
      }
    }
  }
}

const Glyph* GlyphSet::find(char32_t codepoint) const {
  // The pointer outlives later requests, since an unordered_map does not move its elements and
  // none are erased; the next pack rewrites what it points to.
  const auto found = glyphs_.find(codepoint);
  return found != glyphs_.end() ? &found->second : nullptr;
}

}  // namespace orb
