#pragma once

#include <string>

#include "platform/sdk/SecondAdSdkListener.h"

// Maps the second ad SDK's notifications onto the mediation controller's callbacks for the
// "Unity" network, through the controller's shared instance.
class ZeUnityAdsListener : public orb::SecondAdSdkListener {
 public:
  void onReady(const std::string& placementId) override;
  // Whatever the error was about, the banner waterfall of the last banner request moves on.
  void onError(const std::string& message) override;
  // Every placement that starts counts as an interstitial opening, the rewarded one included.
  void onStarted(const std::string& placementId) override;
  void onFinished(const std::string& placementId, orb::ShowResult result) override;
};
