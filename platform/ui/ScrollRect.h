#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace orb {

// A scrollable view: `content` moves inside `viewport` (the scroll view's own rectangle when it
// has none), which clips what lies inside it while the view is enabled (see CanvasWalk). The
// event system drags it.
//
// Scrolling keeps the content covering the view. The normalised position is 0 at the start
// (left or bottom) and 1 at the end of each axis, clamped; it is read from where the content
// lies, so moving the content by other means moves it too. Along an axis where the content fits
// inside the view nothing scrolls and the position reads 0.
class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  // Where the content lies; without content, the last position set.
  Vec2 normalizedPosition() const;
  // Moves the content there along both axes, whatever `horizontal` and `vertical` say.
  void setNormalizedPosition(Vec2 p);
  // A drag by `delta` screen pixels (y down): moves the content along the axes that scroll,
  // never past an end. Content already past an end (placed there by other code) may move back
  // towards it, without jumping.
  void scrollBy(Vec2 delta);

  // Fraction of the glide's speed left after one second (wall-clock).
  static constexpr float kDecelerationRate = 0.135f;
  // Below this many screen pixels a second the glide stops.
  static constexpr float kStopSpeed = 20;
  // The finger let go while moving at `velocity` screen pixels a second (y down): the content
  // glides on, slowing by kDecelerationRate, until it stops or reaches an end. A new drag, or
  // `stopGlide`, stops it.
  void glide(Vec2 velocity) { velocity_ = velocity; }
  void stopGlide() { velocity_ = {}; }
  Vec2 glideVelocity() const { return velocity_; }

 protected:
  void update() override;

 private:
  // One axis in screen pixels, growing from the start of the axis (rightwards, or upwards).
  struct Axis {
    float contentStart = 0, contentSize = 0, viewStart = 0, viewSize = 0;
    bool scrolls() const { return contentSize > viewSize; }
    float normalized() const;
    // The shift of the content along the axis that a drag by `delta` makes.
    float dragShift(float delta) const;
  };
  struct Placement {
    Axis x, y;
    Vec2 parentScale;  // screen pixels per unit of the content's anchored position
  };

  std::optional<Placement> placement() const;
  // Moves the content by `shift` screen pixels along each axis, in the axes' directions.
  void move(const Placement& placement, Vec2 shift);

  Vec2 normalized_{};
  Vec2 velocity_{};
};

}  // namespace orb
