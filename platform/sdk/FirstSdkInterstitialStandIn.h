#pragma once

#include <memory>
#include <string>

#include "platform/sdk/FirstSdkInterstitial.h"
#include "platform/sdk/SimulatedAd.h"

namespace orb {

// The first SDK's interstitial as the stand-in simulates it. Made by FirstAdSdkStandIn.
class FirstSdkInterstitialStandIn final
    : public FirstSdkInterstitial,
      public std::enable_shared_from_this<FirstSdkInterstitialStandIn> {
 public:
  FirstSdkInterstitialStandIn(std::shared_ptr<SimulatedAdNetwork> network, std::string unitId);
  ~FirstSdkInterstitialStandIn() override;

  void load(const AdRequest& request) override;
  bool isLoaded() const override { return ad_->ready(); }
  void show() override;

 private:
  std::shared_ptr<SimulatedAd> ad_;
};

}  // namespace orb
