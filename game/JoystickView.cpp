#include "game/JoystickView.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace {

orb::Canvas* canvasOf(orb::Transform& transform) {
  for (orb::Transform* t = &transform; t != nullptr; t = t->parent()) {
    if (auto* canvas = t->gameObject().getComponent<orb::Canvas>()) {
      return canvas;
    }
  }
  return nullptr;
}

void placeAtCorner(orb::RectTransform& rect, orb::Vec2 size) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = size;
}

}  // namespace

void JoystickView::awake() {
  if (auto* base = getComponent<orb::RectTransform>()) {
    placeAtCorner(*base, {kBaseSize, kBaseSize});
  }
}

void JoystickView::lateUpdate() {
  orb::Joystick* joystick = stick.get();
  auto* base = getComponent<orb::RectTransform>();
  orb::Canvas* canvas = canvasOf(transform());
  if (joystick == nullptr || base == nullptr || canvas == nullptr) {
    return;
  }
  // Reference pixels of the input screen stretch over the whole screen, so each axis converts to
  // canvas units on its own.
  const orb::Vec2 size = orb::UiLayout::canvasFrame(*canvas).size;
  const float canvasWidth = size.x;
  const orb::Vec2 perPixel{size.x / orb::Input::kReferenceScreen.x,
                           size.y / orb::Input::kReferenceScreen.y};
  // Round on every screen: sizes, the resting place and the knob's travel scale with the
  // reference height alone; only the thumb's own place maps each axis.
  const float scale = canvas->referenceHeight / orb::Input::kReferenceScreen.y;
  if (const std::optional<orb::Vec2> held = joystick->heldAt()) {
    base->anchoredPosition = {held->x * perPixel.x, held->y * perPixel.y};
  } else {
    const orb::Vec2 rest = kRestOffset * scale;
    const bool left = joystick->anchor() == orb::JoystickAnchor::Left;
    base->anchoredPosition = {left ? rest.x : canvasWidth - rest.x, rest.y};
  }
  base->sizeDelta = orb::Vec2{kBaseSize, kBaseSize} * scale;
  if (orb::RectTransform* thumb = knob.get()) {
    thumb->anchorMin = thumb->anchorMax = {0.5f, 0.5f};
    thumb->pivot = {0.5f, 0.5f};
    thumb->sizeDelta = orb::Vec2{kKnobSize, kKnobSize} * scale;
    thumb->anchoredPosition = joystick->direction() * (orb::Joystick::kDragRadius * scale);
  }
}
