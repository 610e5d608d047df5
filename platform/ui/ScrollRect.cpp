/*
 * Scrolls by rewriting the content's anchored position. Each operation first measures content and
 * view in screen pixels as two axes, works out a shift along them, then converts it back to the
 * parent's units. Nothing measured is kept between calls, so changes made by other code are picked
 * up. A glide is a series of small drags made by the update, with a decaying velocity.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiLayout.h"

namespace orb {
namespace {

Vec2 clamp01(Vec2 p) {
  return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

}  // namespace

float ScrollRect::Axis::normalized() const {
  if (!scrolls()) {
    return 0;
  }
  // With the view at 0, size 100, and the content at -50, size 300, this is 50 / 200 = 0.25.
  return std::clamp((viewStart - contentStart) / (contentSize - viewSize), 0.0f, 1.0f);
}

float ScrollRect::Axis::dragShift(float delta) const {
  if (!scrolls()) {
    return 0;
  }
  // The content's start may not pass the view's start, nor its end the view's end.
  const float lowest = viewStart + viewSize - (contentStart + contentSize);
  // In the same example the shift may run from -150 to 50, so a drag by 80 moves 50. Widening the
  // range to include 0 keeps its bounds in order and stops content already past an end from being
  // snapped back.
  const float highest = viewStart - contentStart;
  return std::clamp(delta, std::min(lowest, 0.0f), std::max(highest, 0.0f));
}

Vec2 ScrollRect::normalizedPosition() const {
  if (const auto at = placement()) {
    return {at->x.normalized(), at->y.normalized()};
  }
  return normalized_;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  // Kept even without content, so that the getter can return it.
  normalized_ = clamp01(p);
  if (const auto at = placement()) {
    // The inverse of `normalized`: the target start minus the present one.
    const auto shiftTo = [](const Axis& axis, float n) {
      return axis.scrolls()
                 ? axis.viewStart - n * (axis.contentSize - axis.viewSize) - axis.contentStart
                 : 0;
    };
    move(*at, {shiftTo(at->x, normalized_.x), shiftTo(at->y, normalized_.y)});
  }
}

void ScrollRect::scrollBy(Vec2 delta) {
  if (const auto at = placement()) {
    // Drags are y down while the vertical axis grows upwards, hence the minus sign.
    move(*at,
         {horizontal ? at->x.dragShift(delta.x) : 0, vertical ? at->y.dragShift(-delta.y) : 0});
  }
}

void ScrollRect::update() {
  if (velocity_.length() < kStopSpeed) {
    velocity_ = {};
    return;
  }
  const auto seconds = static_cast<float>(Time::unscaledDeltaTime());
  const Vec2 before = normalizedPosition();
  scrollBy(velocity_ * seconds);
  // The power makes the slowing independent of the frame rate: two frames of 0.25 s leave the same
  // speed as one of 0.5 s, about 37%.
  velocity_ = velocity_ * std::pow(kDecelerationRate, seconds);
  // At an end the content has nowhere to glide along that axis.
  const Vec2 after = normalizedPosition();
  if (after.x == before.x) {
    velocity_.x = 0;
  }
  if (after.y == before.y) {
    velocity_.y = 0;
  }
}

std::optional<ScrollRect::Placement> ScrollRect::placement() const {
  RectTransform* moved = content.get();
  if (moved == nullptr) {
    return std::nullopt;
  }
  const Transform* parent = moved->transform().parent();
  const UiFrame parentFrame = parent ? UiLayout::frameOf(*parent) : UiFrame{};
  // Negating the bottom edge makes the vertical axis grow upwards: a top at 100 and a height of
  // 300 give a start of -400.
  const PixelRect c = UiLayout::childFrame(parentFrame, moved->transform()).screenRect();
  const RectTransform* shown = viewport.get();
  const PixelRect v = UiLayout::frameOf(shown ? shown->transform() : transform()).screenRect();
  // Screen y grows downwards; the vertical axis starts at the bottom edge.
  return Placement{{c.x, c.width, v.x, v.width},
                   {-(c.y + c.height), c.height, -(v.y + v.height), v.height},
                   parentFrame.scale};
}

// Needs content, which a placement implies. At a parent scale of 2, a shift of 50 pixels adds 25
// units; an axis scaled to 0 is left alone, as it cannot be divided by.
void ScrollRect::move(const Placement& placement, Vec2 shift) {
  Vec2& position = content->anchoredPosition;
  if (shift.x != 0 && placement.parentScale.x != 0) {
    position.x += shift.x / placement.parentScale.x;
  }
  if (shift.y != 0 && placement.parentScale.y != 0) {
    position.y += shift.y / placement.parentScale.y;
  }
}

}  // namespace orb
