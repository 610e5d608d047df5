#pragma once

#include "platform/sdk/AdNotifications.h"
#include "platform/sdk/AdRequest.h"

namespace orb {

// A full-screen interstitial of the first ad SDK for one ad unit. It shows once; load a new one
// for the next show. Main thread only.
class FirstSdkInterstitial {
 public:
  virtual ~FirstSdkInterstitial() = default;

  // Starts loading; `on.loaded` or `on.failedToLoad` follows.
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded ad (`on.opening`, then `on.closed` when the user closes it); nothing
  // happens when none is loaded.
  virtual void show() = 0;

  AdNotifications on;
};

}  // namespace orb
