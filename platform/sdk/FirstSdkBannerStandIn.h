#pragma once

#include <memory>
#include <string>

#include "platform/sdk/BannerPosition.h"
#include "platform/sdk/FirstAdSdk.h"
#include "platform/sdk/FirstSdkBanner.h"
#include "platform/sdk/SimulatedAd.h"

namespace orb {

// The first SDK's banner view as the stand-in simulates it: on screen from its load until it is
// destroyed (or its last handle dropped). Made by FirstAdSdkStandIn.
class FirstSdkBannerStandIn final : public FirstSdkBanner,
                                    public std::enable_shared_from_this<FirstSdkBannerStandIn> {
 public:
  FirstSdkBannerStandIn(std::shared_ptr<SimulatedAdNetwork> network, std::string unitId,
                        AdSize size, BannerPosition position);
  ~FirstSdkBannerStandIn() override;

  void load(const AdRequest& request) override;
  void destroy() override;

  const std::string& unitId() const { return ad_->unit(); }
  AdSize size() const { return size_; }
  BannerPosition position() const { return position_; }
  bool onScreen() const { return !destroyed_ && ad_->ready(); }
  // A tap on the banner on screen: opening, leaving the app, closed, from the next frame on.
  void click();

 private:
  std::shared_ptr<SimulatedAdNetwork> network_;
  std::shared_ptr<SimulatedAd> ad_;
  AdSize size_;
  BannerPosition position_;
  bool destroyed_ = false;
};

}  // namespace orb
