#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace orb {

struct Sprite;

// A picture on a canvas, stretched over its rectangle; without a sprite, a plain rectangle of its
// colour.
class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  // Fraction of the picture shown by filled images, 0..1. Not drawn yet: images show whole.
  float fillAmount = 1;
  // Draws the sprite at its own aspect ratio, as large as fits, centred in the rectangle.
  bool preserveAspect = false;

 private:
  std::shared_ptr<const Sprite> sprite_;
};

}  // namespace orb
