#pragma once

#include <string>

#include "platform/sdk/ShowResult.h"

namespace orb {

// Receives the second ad SDK's notifications for all of its placements. Called on the main
// thread in a later frame than the call that caused them.
class SecondAdSdkListener {
 public:
  virtual ~SecondAdSdkListener() = default;

  // The placement has an ad ready to show.
  virtual void onReady(const std::string& placementId) = 0;
  // Something went wrong: a load error, a show that could not start, or an SDK fault. The message
  // does not say which placement.
  virtual void onError(const std::string& message) = 0;
  // The placement's ad is on screen.
  virtual void onStarted(const std::string& placementId) = 0;
  // The placement's ad was closed, with how it ended.
  virtual void onFinished(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace orb
