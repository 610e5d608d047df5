#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace orb {
struct Sprite;
}  // namespace orb

// The settings button that extends the joystick's touch area: stores the choice under
// "JoystickExtendedRadius" (1 extended, 0 normal) and shows a picture of it, in Spanish or
// English, on the image of its own object. The stored value is the truth; the button follows it
// every frame.
class ControllerExtendedManager : public orb::Behaviour {
 public:
  std::shared_ptr<const orb::Sprite> EnOn;
  std::shared_ptr<const orb::Sprite> EsOn;
  std::shared_ptr<const orb::Sprite> EnOff;
  std::shared_ptr<const orb::Sprite> EsOff;
  // 1 extended, 0 normal.
  int state = 0;

  void UpdateState();
  void ButtonChangeStatePressed();
  void setExtendedOn();
  void setExtendedOff();

 protected:
  void start() override;
  void update() override;

 private:
  void show(const std::shared_ptr<const orb::Sprite>& spanish,
            const std::shared_ptr<const orb::Sprite>& english);
};
