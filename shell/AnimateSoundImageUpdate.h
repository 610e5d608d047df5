#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

// The sound switch picture, in two languages and two states, on the Image of its own object. It
// polls the stored switch "sonido" every frame and changes the picture only when the value does.
class AnimateSoundImageUpdate : public orb::Behaviour {
 public:
  std::shared_ptr<const orb::Sprite> EnOnSound;
  std::shared_ptr<const orb::Sprite> EnOffSound;
  std::shared_ptr<const orb::Sprite> EsOnSound;
  std::shared_ptr<const orb::Sprite> EsOffSound;

  int sonidoActivado = 1;  // the last value seen of "sonido": 1 on, anything else off
  orb::Ref<orb::Image> image;

  void updateImage();

 protected:
  void start() override;
  void update() override;
};
