#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/sdk/AdBehaviour.h"
#include "platform/sdk/FirstAdSdk.h"
#include "platform/sdk/SimulatedAd.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace orb {

class FirstSdkBannerStandIn;

// The first ad SDK for desktops and tests. Each format behaves as configured (see AdBehaviour)
// by the settings "sdk.first.<format>.<field>", with "sdk.first.<field>" for all formats, read
// at each load and show unless a test took the format over with `behaviour`;
// "sdk.first.initFrames" is how many frames initialisation takes [default 1]. Formats are
// "banner", "interstitial" and "rewarded". Every notification comes through the stand-in's queue
// (see SdkCallbackQueue) on a later frame; tests step frames to see them. A shown ad stays on
// screen until `closeShownAd` (or its closeAfterSeconds). Every load is recorded with its ad-unit
// id and extras. What is still queued when the stand-in goes is dropped.
class FirstAdSdkStandIn final : public FirstAdSdk {
 public:
  static constexpr const char* kSettingsPrefix = "sdk.first";
  enum class Format { Banner, Interstitial, Rewarded };

  // `settings` must outlive the stand-in.
  explicit FirstAdSdkStandIn(const Settings& settings);
  ~FirstAdSdkStandIn() override;

  void initialize(std::function<void()> done) override;
  std::shared_ptr<FirstSdkInterstitial> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<FirstSdkBanner> createBanner(const std::string& unitId, AdSize size,
                                               BannerPosition position) override;
  std::shared_ptr<FirstSdkRewardedAd> createRewardedAd(const std::string& unitId) override;

  // "banner", "interstitial", "rewarded": the kind under which loads are recorded.
  static const char* kindOf(Format format);

  // Test controls. The behaviour of a format, for later loads and shows; how many frames later
  // initialisations take [Limit: >= 1]. The user closes (or taps) the full-screen ad, or taps
  // every banner on screen, on the next frame; false when there is nothing to close or tap.
  AdBehaviour& behaviour(Format format) { return network_->behaviour(kindOf(format)); }
  void setInitializationFrames(int frames) { initFrames_ = frames; }
  bool closeShownAd() { return network_->closeOnScreen(); }
  bool clickShownAd() { return network_->clickOnScreen(); }
  bool clickBanners();
  // See SimulatedAdNetwork::setClosedByPlayer.
  void setClosedByPlayer(bool byPlayer) { network_->setClosedByPlayer(byPlayer); }

  // What the SDK was asked and shows, oldest first.
  const std::vector<AdLoadRecord>& requests() const { return network_->loads(); }
  int initializeCalls() const { return initializeCalls_; }
  bool initialized() const { return initialized_; }
  // The full-screen ad on screen (its kind and unit), or null.
  const SimulatedAd* adOnScreen() const { return network_->onScreen(); }
  std::uint64_t adOnScreenSerial() const { return network_->onScreenSerial(); }
  // The ad-unit ids of the banners on screen, oldest first.
  std::vector<std::string> bannersOnScreen() const;
  // The banner on screen created last, which is drawn over the others, or null; its owner keeps
  // it, so it is for use at once.
  const FirstSdkBannerStandIn* newestBannerOnScreen() const;

 private:
  int initializationFrames() const;
  std::vector<std::shared_ptr<FirstSdkBannerStandIn>> liveBanners() const;

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::vector<std::weak_ptr<FirstSdkBannerStandIn>> banners_;
  const Settings* settings_;
  std::optional<int> initFrames_;
  int initializeCalls_ = 0;
  bool initialized_ = false;
};

}  // namespace orb
