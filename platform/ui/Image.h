#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace orb {

struct Sprite;

// A picture on a canvas. An empty sprite draws nothing.
class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  // Fraction of the picture shown by filled images, 0..1.
  float fillAmount = 1;
  bool preserveAspect = false;

 private:
  std::shared_ptr<const Sprite> sprite_;
};

}  // namespace orb
