#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace orb {

// What a quad shows.
enum class UiQuadKind : std::uint8_t {
  Plain,    // a rectangle of its colour
  Sprite,   // a sprite's pixels, tinted by its colour
  Picture,  // the offscreen picture a camera draws into, tinted by its colour
};

// A picture, or a plain rectangle, to draw. Rectangles are in screen pixels (origin at the top
// left, y down); nothing is drawn outside `clip`.
struct UiQuad {
  UiQuadKind kind = UiQuadKind::Plain;
  std::string sprite;  // the sprite's or the picture's name; empty for a plain rectangle
  std::string path;    // the sprite's file, which the renderer loads; empty for other kinds
  PixelRect rect;
  Color color;
  PixelRect clip;
  // The sprite's nine-slice border (sprite pixels) and its size on screen (screen pixels per
  // sprite pixel, each axis); no border for plain, picture and filled quads.
  SpriteBorder border{};
  Vec2 borderScale{1, 1};
  // The copy of the sprite to draw: texels a sprite pixel, 1..kMaxSpriteScale, the fewest that
  // are at least as dense as the screen.
  int scale = 1;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;  // 0..1
};

// A text to draw inside `rect`, clipped to `clip` (screen pixels).
struct UiText {
  std::string text;      // UTF-8
  std::string font;      // the font's name; empty for the renderer's default font
  std::string fontPath;  // the font's file, which the renderer loads; empty for the default font
  float size = 0;        // [pixels]
  Color color;
  PixelRect rect;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  PixelRect clip;
};

// One step of drawing: the quad or text at `index` of its kind.
struct UiDrawCommand {
  enum class Kind : std::uint8_t { Quad, Text };
  Kind kind = Kind::Quad;
  std::uint32_t index = 0;
};

// The UI of one frame, in drawing order: each command draws over the ones before it. Clearing
// keeps the storage (and the strings' capacity), so a list refilled every frame allocates nothing
// once it has held as much.
class UiDrawList {
 public:
  void clear();
  // A new entry at the end of the drawing order, to be filled in; valid until the next add.
  UiQuad& addQuad();
  UiText& addText();

  std::span<const UiDrawCommand> commands() const { return commands_; }
  std::span<const UiQuad> quads() const { return {quads_.data(), quadCount_}; }
  std::span<const UiText> texts() const { return {texts_.data(), textCount_}; }

 private:
  std::vector<UiDrawCommand> commands_;
  // Entries past the counts are kept from earlier frames for their storage.
  std::vector<UiQuad> quads_;
  std::vector<UiText> texts_;
  std::size_t quadCount_ = 0;
  std::size_t textCount_ = 0;
};

}  // namespace orb
