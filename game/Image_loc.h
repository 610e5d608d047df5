#pragma once

#include <memory>

#include "platform/device/SystemLanguage.h"

namespace orb {
struct Sprite;
}

// A picture for one device language.
struct Image_loc {
  orb::SystemLanguage language = orb::SystemLanguage::English;
  std::shared_ptr<const orb::Sprite> image;
};
