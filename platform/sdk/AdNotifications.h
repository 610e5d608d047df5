#pragma once

#include <functional>
#include <string>

namespace orb {

// The notifications of a first-SDK interstitial or banner. Each is optional; all arrive on the
// main thread in a later frame than the call that caused them.
struct AdNotifications {
  // The ad has loaded (a banner then shows itself).
  std::function<void()> loaded;
  // The load found no ad or failed; the SDK's message says why.
  std::function<void(const std::string& message)> failedToLoad;
  // The ad covers the screen (an interstitial is shown, or a banner was tapped).
  std::function<void()> opening;
  // What `opening` put on screen was closed.
  std::function<void()> closed;
  // The user tapped through to another app.
  std::function<void()> leavingApplication;
};

}  // namespace orb
