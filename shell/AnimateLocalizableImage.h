#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

// A looping picture sequence in a Spanish and an English variant, shown on the Image of its own
// object. Each tick shows the next frame once `duration` / frame count seconds have gathered;
// the time beyond the interval is dropped, so the timer restarts from 0. Both sequences must hold
// at least one frame; a sequence without frames shows nothing.
class AnimateLocalizableImage : public orb::Behaviour {
 public:
  using Frames = std::vector<std::shared_ptr<const orb::Sprite>>;

  float duration = 1;  // [s] one pass through the whole sequence
  Frames EnSprites;
  Frames EsSprites;

  orb::Ref<orb::Image> image;
  int index = 0;    // the frame shown at the next tick
  float timer = 0;  // [s] since the last tick

 protected:
  void start() override;
  void update() override;

 private:
  const Frames& frames() const;
};
