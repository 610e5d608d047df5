/*
 * Turns the object trees under the root canvases into one ordered series of visits. The run sorts
 * the roots, then walks each tree recursively, passing clip and alpha down by value so that what
 * one branch changes does not reach its siblings. The visitor, the current canvas and the
 * viewports met so far are members instead, shared by the steps of a run.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"

namespace orb {

void CanvasWalk::run(UiVisitor& visitor) {
  canvases_.clear();
  for (Canvas* canvas : Canvas::enabled()) {
    // A nested canvas is reached by walking its root, so listing it here too would draw it twice.
    if (canvas->transform().parent() == nullptr) {
      canvases_.push_back(canvas);
    }
  }
  std::sort(canvases_.begin(), canvases_.end(),
            [](const Canvas* a, const Canvas* b) { return a->drawsBefore(*b); });
  visitor_ = &visitor;
  for (const Canvas* canvas : canvases_) {
    canvas_ = canvas;
    viewports_.clear();
    const Vec2 screen = UiLayout::screenSize(*canvas);
    walk(canvas->gameObject(), UiLayout::canvasFrame(*canvas), {0, 0, screen.x, screen.y}, 1);
  }
  visitor_ = nullptr;
  canvas_ = nullptr;
}

void CanvasWalk::walk(const GameObject& object, const UiFrame& frame, PixelRect clip, float alpha) {
  if (const auto* group = object.getComponent<CanvasGroup>();
      group != nullptr && group->isActiveAndEnabled()) {
    // Groups multiply on the way down: 0.5 inside 0.5 gives 0.25.
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  if (alpha <= 0) {
    return;
  }
  // Uses the outer clip, since a viewport cuts its children but not its own graphics.
  visitGraphics(object, frame, clip, alpha);
  const PixelRect inner = clipForChildren(object, frame, clip);
  for (const Transform* child : object.transform().children()) {
    if (child->gameObject().activeInHierarchy()) {
      walk(child->gameObject(), UiLayout::childFrame(frame, *child), inner, alpha);
    }
  }
}

void CanvasWalk::visitGraphics(const GameObject& object, const UiFrame& frame, PixelRect clip,
                               float alpha) {
  const PixelRect rect = frame.screenRect();
  // Skips only this object's graphics; its children are still walked, as they may lie outside its
  // rectangle.
  if (rect.intersection(clip).empty()) {
    return;
  }
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic != nullptr && graphic->alive() && graphic->visible()) {
      visitor_->visit({*graphic, *canvas_, frame, rect, clip, alpha});
    }
  }
}

PixelRect CanvasWalk::clipForChildren(const GameObject& object, const UiFrame& frame,
                                      PixelRect clip) {
  // A separate viewport is recorded when its scroll view is met, so it must be walked later, as a
  // descendant is.
  bool clips = std::find(viewports_.begin(), viewports_.end(), &object) != viewports_.end();
  if (auto* scroll = object.getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
    const RectTransform* viewport = scroll->viewport.get();
    if (viewport == nullptr || &viewport->gameObject() == &object) {
      clips = true;
    } else {
      viewports_.push_back(&viewport->gameObject());
    }
  }
  return clips ? clip.intersection(frame.screenRect()) : clip;
}

}  // namespace orb
