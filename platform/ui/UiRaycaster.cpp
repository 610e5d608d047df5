/*
 * Finds the hit by walking the canvases and overwriting top_ at each match; it is cleared first,
 * so a miss returns a null graphic.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace orb {

UiHit UiRaycaster::raycast(Vec2 pointer) {
  pointer_ = pointer;
  top_ = {};
  walk_.run(*this);
  return top_;
}

void UiRaycaster::visit(const UiWidget& widget) {
  if (!widget.graphic.raycastTarget) {
    return;
  }
  // Without a Screen service the size depends on the canvas, so the pointer is converted per
  // widget.
  const Vec2 screen = UiLayout::screenSize(widget.canvas);
  // Drawing order: whatever is visited later lies on top.
  if (widget.rect.intersection(widget.clip).contains(UiLayout::pointerOnScreen(pointer_, screen))) {
    top_ = {&widget.graphic, screen};
  }
}

}  // namespace orb
