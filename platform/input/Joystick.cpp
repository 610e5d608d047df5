#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace orb {
namespace {

Vec2 clampToUnitCircle(Vec2 v) {
  const float length = v.length();
  return length > 1 ? v * (1 / length) : v;
}

}  // namespace

Joystick* Joystick::find(std::string_view controlName) {
  for (Joystick* joystick : enabled_) {
    if (joystick->gameObject().name() == controlName) {
      return joystick;
    }
  }
  return nullptr;
}

float Joystick::horizontal() {
  return direction().x;
}

float Joystick::vertical() {
  return direction().y;
}

Vec2 Joystick::direction() {
  takeInput();
  return axes_;
}

bool Joystick::tapped() {
  takeInput();
  return tapFrame_ == Time::frameCount();
}

Joystick::Area Joystick::touchArea() const {
  const float halfWidth = Input::kReferenceScreen.x / 2;
  const float left = anchor_ == JoystickAnchor::Left ? 0 : halfWidth;
  const float height = extendedRadius_ ? kExtendedAreaHeight : kAreaHeight;
  return {{left, 0}, {left + halfWidth, height}};
}

void Joystick::setAxes(float x, float y) {
  axes_ = clampToUnitCircle({x, y});
}

void Joystick::release() {
  axes_ = {};
  touch_.reset();
}

void Joystick::onEnable() {
  enabled_.push_back(this);
}

void Joystick::onDisable() {
  std::erase(enabled_, this);
  release();
}

void Joystick::update() {
  takeInput();
}

void Joystick::takeInput() {
  const std::int64_t frame = Time::frameCount();
  if (frame == inputFrame_) {
    return;
  }
  inputFrame_ = frame;
  const Input* input = Service<Input>::tryGet();
  if (input == nullptr || !isActiveAndEnabled()) {
    return;
  }
  if (touch_) {
    follow(input->findTouch(*touch_));
  }
  if (!touch_) {
    grab(*input);
  }
}

void Joystick::follow(const Touch* touch) {
  if (touch == nullptr) {
    release();
    return;
  }
  const Vec2 deflected = deflection(touch->position);
  leftDeadZone_ = leftDeadZone_ || deflected.length() > 0;
  if (!touch->ended) {
    axes_ = deflected;
    return;
  }
  const bool tap = !leftDeadZone_ && Time::unscaledTime() - pressTime_ <= kTapSeconds;
  release();
  if (tap) {
    tapFrame_ = Time::frameCount();
  }
}

void Joystick::grab(const Input& input) {
  const Area area = touchArea();
  for (const Touch& touch : input.touches()) {
    if (touch.began && area.contains(touch.pressPosition)) {
      touch_ = touch.id;
      pressPosition_ = touch.pressPosition;
      pressTime_ = touch.pressTime;
      leftDeadZone_ = false;
      follow(&touch);
      return;
    }
  }
}

Vec2 Joystick::deflection(Vec2 position) const {
  const Vec2 deflected = clampToUnitCircle((position - pressPosition_) * (1 / kDragRadius));
  return deflected.length() < kDeadZone ? Vec2{} : deflected;
}

}  // namespace orb
