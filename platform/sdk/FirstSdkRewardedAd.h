#pragma once

#include <functional>
#include <string>

#include "platform/sdk/AdRequest.h"

namespace orb {

// A rewarded ad of the first ad SDK for one ad unit: the user earns the reward only by watching
// it to the end. It shows once. Main thread only.
class FirstSdkRewardedAd {
 public:
  // Each is optional; all arrive on the main thread in a later frame than the call that caused
  // them.
  struct Notifications {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    // Comes before `closed` when the ad was watched to the end.
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
  };

  virtual ~FirstSdkRewardedAd() = default;

  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded ad (`on.opening`, or `on.failedToShow`); nothing happens when none is
  // loaded.
  virtual void show() = 0;

  Notifications on;
};

}  // namespace orb
