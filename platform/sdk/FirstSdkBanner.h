#pragma once

#include "platform/sdk/AdNotifications.h"
#include "platform/sdk/AdRequest.h"

namespace orb {

// A banner view of the first ad SDK, made for one ad unit, size and position. It shows itself
// once loaded and stays until destroyed. Main thread only.
class FirstSdkBanner {
 public:
  virtual ~FirstSdkBanner() = default;

  // Starts loading; `on.loaded` (the banner is then on screen) or `on.failedToLoad` follows.
  virtual void load(const AdRequest& request) = 0;
  // Takes the banner off the screen for good; its pending notifications are dropped.
  virtual void destroy() = 0;

  AdNotifications on;
};

}  // namespace orb
