#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace orb {

struct Font;

// Where a text sits in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text label on a canvas (UTF-8). Its size is in canvas units; without a font it is drawn in
// the renderer's default font.
class Text : public Graphic {
 public:
  TextAlignment alignment = TextAlignment::MiddleCenter;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  const std::shared_ptr<const Font>& font() const { return font_; }
  void setFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

 private:
  std::string text_;
  int fontSize_ = 14;
  std::shared_ptr<const Font> font_;
};

}  // namespace orb
