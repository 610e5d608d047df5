#pragma once

#include <vector>

#include "game/Image_loc.h"
#include "platform/core/Behaviour.h"

// Picks the clock badge's picture, a countdown badge or a normal clock badge, in the device's
// language, for the image on its own object. Needs `Service<orb::Device>`.
class TimerImageManager : public orb::Behaviour {
 public:
  // Countdown badge pictures, one entry per language.
  std::vector<Image_loc> timeKeeperImgBase;
  // Count-up badge pictures, one entry per language.
  std::vector<Image_loc> normalClockImgBase;

  // Shows the countdown badge when `timeKeeper` is true, else the normal one: the first picture
  // of the device language, else the first English one, else none.
  void setImageType(bool timeKeeper);
};
