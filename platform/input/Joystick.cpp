/*
 * Turns one finger, the gamepad stick or the movement keys into a pair of axes, in that order of
 * preference. Every reader goes through takeInput, which does its work once per frame and leaves
 * the result in axes_ and tapFrame_. A finger is grabbed, then followed until it lifts; steering
 * by stick or keys runs only while no finger is held. Enabled joysticks register in a shared
 * static list, which is how they are found by name.
 */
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
  // Shorter vectors pass unchanged, which also avoids dividing by zero; (1, 1) becomes about
  // (0.71, 0.71).
  return length > 1 ? v * (1 / length) : v;
}

// +1 when a key of the positive side is held, -1 for the negative side, 0 for both or neither.
float keyAxis(const Input& input, Key negative, Key negativeArrow, Key positive,
              Key positiveArrow) {
  const bool less = input.getKey(negative) || input.getKey(negativeArrow);
  const bool more = input.getKey(positive) || input.getKey(positiveArrow);
  return static_cast<float>(more) - static_cast<float>(less);
}

Vec2 keyAxes(const Input& input) {
  return {keyAxis(input, Key::A, Key::LeftArrow, Key::D, Key::RightArrow),
          keyAxis(input, Key::S, Key::DownArrow, Key::W, Key::UpArrow)};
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
  // The mark needs no clearing, as it stops matching once the frame count moves on.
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
  // Marks the axes as not coming from stick or keys, so steer does not centre them when those are
  // idle.
  steered_ = false;
}

void Joystick::release() {
  axes_ = {};
  touch_.reset();
  steered_ = false;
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
  // Set before the checks below, so a read while disabled also uses up this frame.
  inputFrame_ = frame;
  const Input* input = Service<Input>::tryGet();
  if (input == nullptr || !isActiveAndEnabled()) {
    return;
  }
  if (touch_) {
    // This may let go of the finger, and then the next steps can take a new finger or the keys in
    // the same frame.
    follow(input->findTouch(*touch_));
  }
  if (!touch_) {
    grab(*input);
  }
  if (!touch_) {
    steer(*input);
  }
}

void Joystick::follow(const Touch* touch) {
  if (touch == nullptr) {
    // The touch vanished without its lift being seen, so the stick centres and no tap is made.
    release();
    return;
  }
  const Vec2 deflected = deflection(touch->position);
  // Stays set once true: a finger dragged out and back again is not a tap.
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
    // Requiring a new press keeps a finger that slides into the area from taking the stick.
    if (touch.began && area.contains(touch.pressPosition)) {
      touch_ = touch.id;
      pressPosition_ = touch.pressPosition;
      pressTime_ = touch.pressTime;
      leftDeadZone_ = false;
      // Followed at once, so a press and lift within one frame can still be a tap.
      follow(&touch);
      return;
    }
  }
}

void Joystick::steer(const Input& input) {
  const Vec2 stick = input.stick();
  const Vec2 wanted = clampToUnitCircle(stick == Vec2{} ? keyAxes(input) : stick);
  if (wanted != Vec2{}) {
    axes_ = wanted;
    steered_ = true;
  } else if (steered_) {
    axes_ = {};
    steered_ = false;
  }
}

Vec2 Joystick::deflection(Vec2 position) const {
  // Dragging 60 pixels right gives (0.5, 0); 6 pixels give 0.05, which is under the dead zone and
  // reads as zero.
  const Vec2 deflected = clampToUnitCircle((position - pressPosition_) * (1 / kDragRadius));
  return deflected.length() < kDeadZone ? Vec2{} : deflected;
}

}  // namespace orb
