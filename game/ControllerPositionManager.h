#pragma once

#include <memory>
#include <string>

#include "game/JoystickKeys.h"
#include "platform/core/Behaviour.h"

namespace orb {
struct Sprite;
}  // namespace orb

// The settings button that puts the joystick on the left or the right of the screen: stores the
// choice under "JoystickAnchor" and shows a picture of it, in Spanish or English, on the image
// of its own object. The stored value is the truth; the button follows it every frame.
class ControllerPositionManager : public orb::Behaviour {
 public:
  std::shared_ptr<const orb::Sprite> EnLeft;
  std::shared_ptr<const orb::Sprite> EsLeft;
  std::shared_ptr<const orb::Sprite> EnRight;
  std::shared_ptr<const orb::Sprite> EsRight;
  // `JoystickKeys::kAnchorRight` or `JoystickKeys::kAnchorLeft`, as stored.
  std::string state = JoystickKeys::kAnchorRight;

  void UpdateState();
  void ButtonChangeStatePressed();
  void setToLeft();
  void setToRight();

 protected:
  void start() override;
  void update() override;

 private:
  void show(const std::shared_ptr<const orb::Sprite>& spanish,
            const std::shared_ptr<const orb::Sprite>& english);
};
