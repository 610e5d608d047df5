#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace orb {

class Input;
struct Touch;

// The lower corner of the screen the joystick's touch area sits in.
enum class JoystickAnchor { Left, Right };

// The on-screen joystick control, found by the name of its object (the game's is "Movement").
//
// A finger that goes down inside the touch area takes the stick: dragging it deflects the axes
// relative to where it went down, full deflection at kDragRadius pixels, and lifting it centres
// them. A finger's deflections shorter than kDeadZone read 0. Lifting a finger that never left the
// dead zone within kTapSeconds is a tap. Other fingers are ignored while one holds the stick.
//
// While no finger holds it, the stick follows the gamepad's stick (`Input::stick`) when that is
// off centre, and otherwise the movement keys held: W or the up arrow, S or down, A or left, D or
// right, each a full unit along its axis (opposite keys cancel), diagonals scaled to length 1.
// When both let go, the axes centre, unless `setAxes` has set them since. Neither makes a tap.
//
// The touch area is the lower left or lower right quarter of the reference screen (see Input),
// by anchor; the extended radius makes it reach higher, to three quarters of the screen height.
//
// Every reader in a frame sees the same axes and tap, whatever the order of the components: the
// stick takes in the frame's touches at the first read (or its update) of each frame. Hiding the
// control (deactivating its object) or disabling it centres the axes.
class Joystick : public Behaviour {
 public:
  struct Area {
    Vec2 min;
    Vec2 max;
    // Includes the lower and left edges, excludes the upper and right ones.
    bool contains(Vec2 p) const {
      return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
  };

  // Reference pixels from the press point to full deflection.
  static constexpr float kDragRadius = 120;
  // Fraction of full deflection below which the axes read 0.
  static constexpr float kDeadZone = 0.1f;
  // Longest touch, in wall-clock seconds, that still counts as a tap.
  static constexpr double kTapSeconds = 0.3;
  // Height of the touch area in reference pixels, normal and extended; its width is half the
  // screen.
  static constexpr float kAreaHeight = 540;
  static constexpr float kExtendedAreaHeight = 810;

  // The active, enabled joystick whose object is named `controlName` (the earliest enabled when
  // several are), or null.
  static Joystick* find(std::string_view controlName);

  // Axes in -1..1; together they never make a vector longer than 1.
  float horizontal();
  float vertical();
  Vec2 direction();
  // True during the frame in which a tap on the stick ended.
  bool tapped();

  JoystickAnchor anchor() const { return anchor_; }
  void setAnchor(JoystickAnchor anchor) { anchor_ = anchor; }
  bool extendedRadius() const { return extendedRadius_; }
  void setExtendedRadius(bool on) { extendedRadius_ = on; }
  // Where a finger must go down to take the stick, in reference pixels.
  Area touchArea() const;
  // Where the finger holding the stick went down, in reference pixels; nothing while no finger
  // holds it.
  std::optional<Vec2> heldAt() const {
    return touch_ ? std::optional<Vec2>(pressPosition_) : std::nullopt;
  }

  // Sets the axes as a finger would (for tests and the autopilot); a vector longer than 1 is
  // scaled to length 1. The axes hold until changed by a finger, the gamepad, the keys, `setAxes`
  // or `release`.
  void setAxes(float x, float y);
  // Centres the axes and lets go of the finger holding the stick, if any.
  void release();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void takeInput();
  void follow(const Touch* touch);
  void grab(const Input& input);
  void steer(const Input& input);
  Vec2 deflection(Vec2 position) const;

  static inline std::vector<Joystick*> enabled_;

  Vec2 axes_;
  JoystickAnchor anchor_ = JoystickAnchor::Right;
  bool extendedRadius_ = false;
  std::optional<int> touch_;  // the finger holding the stick
  Vec2 pressPosition_;
  double pressTime_ = 0;
  bool leftDeadZone_ = false;
  bool steered_ = false;  // the gamepad or the keys set the axes
  std::int64_t inputFrame_ = -1;
  std::int64_t tapFrame_ = -1;
};

}  // namespace orb
