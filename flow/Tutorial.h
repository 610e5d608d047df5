#pragma once

#include <memory>
#include <vector>

#include "flow/TypeTuto.h"
#include "platform/device/SystemLanguage.h"

namespace orb {
struct Sprite;
}

// One tutorial picture, as the scene lists it: the level at whose start it shows, the mechanic
// it explains and the picture in each language.
struct Tutorial {
  // The picture for one device language.
  struct Image_loc {
    orb::SystemLanguage language = orb::SystemLanguage::English;
    std::shared_ptr<const orb::Sprite> image;
  };

  int LevelToAppear = 1;  // 1-based
  TypeTuto Name = TypeTuto::CONEJO;
  std::vector<Image_loc> Image;

  // The first picture for the device language, else the first for English; null when there is
  // neither (or the entry found has no picture).
  std::shared_ptr<const orb::Sprite> picture() const;
};
