#pragma once

#include <memory>
#include <string>

#include "platform/sdk/FirstSdkRewardedAd.h"
#include "platform/sdk/SimulatedAd.h"

namespace orb {

// The first SDK's rewarded ad as the stand-in simulates it. Its behaviour's outcome decides how
// it ends once closed: finished earns the reward before `closed`; skipped and failed close it
// without one (this SDK has no notification for an ad broken off while playing). Made by
// FirstAdSdkStandIn.
class FirstSdkRewardedAdStandIn final
    : public FirstSdkRewardedAd,
      public std::enable_shared_from_this<FirstSdkRewardedAdStandIn> {
 public:
  FirstSdkRewardedAdStandIn(std::shared_ptr<SimulatedAdNetwork> network, std::string unitId);
  ~FirstSdkRewardedAdStandIn() override;

  void load(const AdRequest& request) override;
  bool isLoaded() const override { return ad_->ready(); }
  void show() override;

 private:
  void closed(ShowResult result);

  std::shared_ptr<SimulatedAd> ad_;
};

}  // namespace orb
