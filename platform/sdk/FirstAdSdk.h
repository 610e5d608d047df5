#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/BannerPosition.h"
#include "platform/sdk/FirstSdkBanner.h"
#include "platform/sdk/FirstSdkInterstitial.h"
#include "platform/sdk/FirstSdkRewardedAd.h"

namespace orb {

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The SDK's standard banner.
  static constexpr AdSize standardBanner() { return {320, 50}; }
};

// The first ad SDK: banners, interstitials and rewarded ads by ad-unit id. Reached as
// Service<FirstAdSdk>; main thread only. Every notification arrives on the main thread in a
// later frame, never inside the call that caused it. The SDK keeps an ad it shows alive until it
// closes, so a caller may drop its own handle once the ad is on screen.
class FirstAdSdk {
 public:
  virtual ~FirstAdSdk() = default;

  // Starts the SDK; `done` runs once it is ready.
  virtual void initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<FirstSdkInterstitial> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<FirstSdkBanner> createBanner(const std::string& unitId, AdSize size,
                                                       BannerPosition position) = 0;
  virtual std::shared_ptr<FirstSdkRewardedAd> createRewardedAd(const std::string& unitId) = 0;
};

}  // namespace orb
