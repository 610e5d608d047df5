#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Behaviour.h"

// A picture with a Spanish and an English variant, chosen once when the object is created. Needs
// an Image on its own object; set both pictures before the object is first active.
class LocalizarImagen : public orb::Behaviour {
 public:
  std::shared_ptr<const orb::Sprite> imIng;
  std::shared_ptr<const orb::Sprite> imEsp;

 protected:
  void awake() override;
};
