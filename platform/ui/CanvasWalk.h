#pragma once

#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/UiFrame.h"

namespace orb {

class Canvas;
class GameObject;
class Graphic;

// One graphic as the canvases draw it this frame.
struct UiWidget {
  const Graphic& graphic;
  const Canvas& canvas;  // the root canvas it is drawn on
  UiFrame frame;         // where its object lies
  PixelRect rect;        // its rectangle, in screen pixels
  PixelRect clip;        // the part of the screen it may cover, in screen pixels; overlaps `rect`
  float alpha = 1;       // the product of the enabled canvas groups' alphas at and above it
};

// Receives the widgets of a walk, one call each.
class UiVisitor {
 public:
  virtual ~UiVisitor() = default;
  virtual void visit(const UiWidget& widget) = 0;
};

// Walks the visible graphics (see Graphic::visible) of the enabled root canvases in drawing
// order, so each widget visited draws over the ones before it: canvases by Canvas::drawsBefore;
// in a canvas an object before its children, and children in sibling order. Inactive objects
// are skipped with everything under them, and so is what a canvas group fades to alpha 0.
//
// An enabled scroll view clips what lies inside its viewport (itself when it has none) to the
// viewport's rectangle; a graphic clipped away entirely, or with an empty rectangle, is not
// visited. A walk keeps its storage, so walking every frame allocates nothing once warm.
class CanvasWalk {
 public:
  void run(UiVisitor& visitor);

 private:
  void walk(const GameObject& object, const UiFrame& frame, PixelRect clip, float alpha);
  void visitGraphics(const GameObject& object, const UiFrame& frame, PixelRect clip, float alpha);
  PixelRect clipForChildren(const GameObject& object, const UiFrame& frame, PixelRect clip);

  std::vector<Canvas*> canvases_;
  // The viewports of the scroll views met so far in this walk.
  std::vector<const GameObject*> viewports_;
  UiVisitor* visitor_ = nullptr;
  const Canvas* canvas_ = nullptr;
};

}  // namespace orb
