#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"

// The intro scene's timer: shows the intro for a few seconds of game time, then loads the title
// screen "Splash".
class IntroController : public orb::Behaviour {
 public:
  static constexpr double kSeconds = 3;

 protected:
  void start() override;

 private:
  orb::Task loadSplash();
};
