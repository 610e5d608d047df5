/*
 * Turns the transform tree into screen frames, one UiFrame per level. frameOf climbs to the root,
 * takes the root's frame from its canvas or from an empty parent, and applies childFrame on the
 * way back down. Nothing is cached, so a frame reflects the transforms and the screen as they are
 * at the call. forceUpdate is a separate pass that runs the layout groups, parents before
 * children.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace orb {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

void layOut(GameObject& object) {
  if (!object.activeInHierarchy()) {
    return;
  }
  for (const auto& component : object.components()) {
    if (auto* group = dynamic_cast<HorizontalLayoutGroup*>(component.get());
        group != nullptr && group->alive()) {
      group->layout();
    }
  }
  for (Transform* child : object.transform().children()) {
    layOut(child->gameObject());
  }
}

}  // namespace

Vec2 UiLayout::screenSize(const Canvas& canvas) {
  if (const Screen* screen = Service<Screen>::tryGet()) {
    return screen->size();
  }
  return {canvas.referenceWidth, canvas.referenceHeight};
}

UiFrame UiLayout::canvasFrame(const Canvas& canvas) {
  const Vec2 screen = screenSize(canvas);
  // The smaller scale wins, so the canvas never gets narrower than referenceHeight * minimumAspect
  // units. With a reference height of 1000 and a minimum aspect of 0.5, a 400x1000 screen gives 1
  // by height and 0.8 by width: the scale is 0.8 and the canvas 500x1250 units.
  const float height = screen.y / canvas.referenceHeight;
  const float width = screen.x / (canvas.referenceHeight * canvas.minimumAspect);
  const float scale = std::min(height, width);
  const Vec2 size = screen * (1 / scale);
  return {screen * 0.5f, {scale, scale}, size * -0.5f, size};
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const Transform& child) {
  const Vec2 scale = times(parent.scale, {child.localScale().x, child.localScale().y});
  auto* rect = child.gameObject().getComponent<RectTransform>();
  if (rect == nullptr) {
    return {parent.toScreen({child.localPosition().x, child.localPosition().y}), scale, {}, {}};
  }
  const Vec2 anchorMin = parent.min + times(rect->anchorMin, parent.size);
  const Vec2 stretch = times(rect->anchorMax - rect->anchorMin, parent.size);
  const Vec2 size = stretch + rect->sizeDelta;
  // Per axis: in a parent from -100 to 100, anchors 0 and 1, a sizeDelta of -20 and a pivot of 0.5
  // give a stretch of 200, a size of 180 and a pivot at 0, which leaves 10 units free on each
  // side.
  const Vec2 pivot = anchorMin + times(stretch, rect->pivot) + rect->anchoredPosition;
  // The pivot goes through the parent's frame, so the child's own scale resizes it about its pivot
  // without moving it.
  return {parent.toScreen(pivot), scale, times(rect->pivot, size) * -1, size};
}

UiFrame UiLayout::frameOf(const Transform& transform) {
  if (const Transform* parent = transform.parent()) {
    return childFrame(frameOf(*parent), transform);
  }
  if (auto* canvas = transform.gameObject().getComponent<Canvas>()) {
    return canvasFrame(*canvas);
  }
  return childFrame({}, transform);
}

Vec2 UiLayout::pointerOnScreen(Vec2 pointer, Vec2 screen) {
  const Vec2 reference = Input::kReferenceScreen;
  // The y axis turns over: a pointer at y = reference.y lands on pixel row 0.
  return {pointer.x * screen.x / reference.x, (reference.y - pointer.y) * screen.y / reference.y};
}

void UiLayout::forceUpdate() {
  for (GameObject* root : World::current().roots()) {
    layOut(*root);
  }
}

}  // namespace orb
