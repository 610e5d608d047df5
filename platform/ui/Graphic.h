#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace orb {

// Something drawn on a canvas: it has a colour (with alpha) and is drawn only while enabled on an
// active object.
class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Drawn this frame: enabled, on an active object, and not fully transparent.
  bool visible() const { return isActiveAndEnabled() && color_.a > 0; }

  bool raycastTarget = true;

 private:
  Color color_ = Color::white();
};

}  // namespace orb
