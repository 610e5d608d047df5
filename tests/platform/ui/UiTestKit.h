#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace orb::test {

// A widget whose rectangle is `at`, measured from its parent's top left corner in canvas units
// (y down). On a 1920 x 1080 canvas without a Screen service, canvas units are screen pixels.
inline RectTransform* box(const std::string& name, GameObject* parent, PixelRect at) {
  GameObject* object = GameObject::create(name, Activation::Active, &parent->transform());
  auto* rect = object->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
  rect->anchoredPosition = {at.x, -at.y};
  rect->sizeDelta = {at.width, at.height};
  return rect;
}

// The pointer position of `Input` (y up) at (x, y) pixels of a 1920 x 1080 screen (y down).
inline Vec2 pointerAt(float x, float y) {
  return {x, 1080 - y};
}

// Installs a fixed screen for the life of the test.
class ScopedScreen {
 public:
  explicit ScopedScreen(Vec2 size) : screen_(size) {}

 private:
  ScreenFixed screen_;
  ScopedService<Screen> installed_{screen_};
};

}  // namespace orb::test
