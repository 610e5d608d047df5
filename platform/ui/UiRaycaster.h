#pragma once

#include "platform/core/Math.h"
#include "platform/ui/CanvasWalk.h"

namespace orb {

class Graphic;

// What a pointer landed on.
struct UiHit {
  const Graphic* graphic = nullptr;  // null when no widget is there
  Vec2 screen;                       // the size in pixels of the screen the graphic is drawn on
};

// Finds the widget a pointer lands on: the topmost graphic drawn this frame (see CanvasWalk)
// that is a raycast target and whose rectangle, as clipped, holds the point. Any such graphic
// blocks the ones under it, whether or not something handles the press.
class UiRaycaster final : private UiVisitor {
 public:
  // `pointer` is a position of `Input` (reference pixels, y up).
  UiHit raycast(Vec2 pointer);

 private:
  void visit(const UiWidget& widget) override;

  CanvasWalk walk_;
  Vec2 pointer_;
  UiHit top_;
};

}  // namespace orb
