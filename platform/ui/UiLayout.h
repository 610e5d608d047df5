#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiFrame.h"

namespace orb {

class Canvas;
class Transform;

// Lays widgets out on the screen: each widget's rectangle is placed by its RectTransform
// (anchors, pivot, anchored position, size delta) inside its parent's rectangle and scaled by
// the parents' and its own local scale. A root canvas spans the whole screen; its units are its
// reference resolution scaled to match the screen's height, or its width on a screen narrower
// than the canvas' minimum aspect.
//
// The screen is `Service<Screen>`; without one, each canvas is drawn on a screen of exactly its
// reference size, so canvas units are screen pixels. Main thread only.
class UiLayout {
 public:
  // The size in pixels of the screen `canvas` is drawn on.
  static Vec2 screenSize(const Canvas& canvas);
  // The frame of a root canvas: the whole screen, its size in canvas units.
  static UiFrame canvasFrame(const Canvas& canvas);
  // The frame of `child` inside its parent's frame. An object without a RectTransform sits at
  // its transform's local (x, y) with an empty rectangle.
  static UiFrame childFrame(const UiFrame& parent, const Transform& child);
  // The frame of any object, laid out from its root down: a root with a canvas spans the screen;
  // any other root is placed as a child of an empty rectangle at the screen's top left corner.
  static UiFrame frameOf(const Transform& transform);
  // A pointer position of `Input` (reference pixels, y up) on a screen of `screen` pixels.
  static Vec2 pointerOnScreen(Vec2 pointer, Vec2 screen);
  // Runs every active layout group of the world now, as the host's late update would, so that
  // frames read in the middle of a frame see the finished layout.
  static void forceUpdate();
};

}  // namespace orb
