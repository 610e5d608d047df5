#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace orb {

struct Sprite;

// How a filled image shows only the part `fillAmount` of its picture.
enum class FillMethod : std::uint8_t {
  None,        // the whole picture
  Horizontal,  // from the left edge rightwards
  Vertical,    // from the bottom edge upwards
  Radial360,   // a sector around the centre, swept clockwise from the top
};

// A picture on a canvas, stretched over its rectangle; without a sprite, a plain rectangle of its
// colour. A sprite with borders is drawn nine-sliced unless the image is filled.
class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  FillMethod fillMethod = FillMethod::None;
  // Fraction of the picture shown while `fillMethod` is not None, 0..1 (clamped when drawn).
  float fillAmount = 1;
  // How large a nine-slice border shows, as a multiple of the sprite's own: a frame drawn thinner
  // or thicker than its sprite, with the same corners.
  float borderMultiplier = 1;
  // Draws the sprite at its own aspect ratio, as large as fits, centred in the rectangle.
  bool preserveAspect = false;
  // The name of the offscreen picture a camera draws into (RenderTarget::name, "map"), shown
  // instead of the sprite; empty for none.
  std::string picture;

 private:
  std::shared_ptr<const Sprite> sprite_;
};

}  // namespace orb
