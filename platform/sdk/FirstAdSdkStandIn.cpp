/*
 * Simulates the first ad SDK around one simulated network, which each ad made here is given and
 * through whose callback queue initialisation completes. The factories return separate ad objects
 * that load and show through that network, while this class keeps a weak list of its banners so
 * that taps and screen queries can reach them. Nothing here makes loading wait for initialize.
 */
#include "platform/sdk/FirstAdSdkStandIn.h"

#include "platform/sdk/FirstSdkBannerStandIn.h"
#include "platform/sdk/FirstSdkInterstitialStandIn.h"
#include "platform/sdk/FirstSdkRewardedAdStandIn.h"

namespace orb {

FirstAdSdkStandIn::FirstAdSdkStandIn(const Settings& settings)
    : network_(
          std::make_shared<SimulatedAdNetwork>("FirstAdSdkStandIn", kSettingsPrefix, settings)),
      settings_(&settings) {}

// A frame count set by a test wins over the setting. The setting is read at each call, so a
// changed value counts from the next initialize.
int FirstAdSdkStandIn::initializationFrames() const {
  return initFrames_.value_or(
      static_cast<int>(settings_->getInt(std::string(kSettingsPrefix) + ".initFrames", 1)));
}

FirstAdSdkStandIn::~FirstAdSdkStandIn() {
  // Banners share ownership of the network, so releasing this object's pointer would not be enough
  // to end it.
  network_->shutdown();
}

const char* FirstAdSdkStandIn::kindOf(Format format) {
  switch (format) {
    case Format::Banner:
      return "banner";
    case Format::Interstitial:
      return "interstitial";
    case Format::Rewarded:
      return "rewarded";
  }
  return "banner";
}

void FirstAdSdkStandIn::initialize(std::function<void()> done) {
  // Repeated calls are counted and each posts its own completion, so no `done` is swallowed by an
  // earlier one.
  ++initializeCalls_;
  // The destructor's shutdown closes the queue, so this never runs on a stand-in that is gone.
  network_->callbacks().post(initializationFrames(), [this, done = std::move(done)] {
    // Set before the handler runs, so `done` already sees initialized() as true.
    initialized_ = true;
    if (done) {
      done();
    }
  });
}

std::shared_ptr<FirstSdkInterstitial> FirstAdSdkStandIn::createInterstitial(
    const std::string& unitId) {
  return std::make_shared<FirstSdkInterstitialStandIn>(network_, unitId);
}

std::shared_ptr<FirstSdkBanner> FirstAdSdkStandIn::createBanner(const std::string& unitId,
                                                                AdSize size,
                                                                BannerPosition position) {
  auto banner = std::make_shared<FirstSdkBannerStandIn>(network_, unitId, size, position);
  // The list does not own banners, so entries of dropped ones are purged here to keep it from
  // growing. Erasing keeps creation order, which newestBannerOnScreen relies on.
  std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<FirstSdkRewardedAd> FirstAdSdkStandIn::createRewardedAd(const std::string& unitId) {
  return std::make_shared<FirstSdkRewardedAdStandIn>(network_, unitId);
}

bool FirstAdSdkStandIn::clickBanners() {
  bool clicked = false;
  for (const auto& banner : liveBanners()) {
    if (banner->onScreen()) {
      banner->click();
      clicked = true;
    }
  }
  return clicked;
}

std::vector<std::string> FirstAdSdkStandIn::bannersOnScreen() const {
  std::vector<std::string> units;
  for (const auto& banner : liveBanners()) {
    if (banner->onScreen()) {
      units.push_back(banner->unitId());
    }
  }
  return units;
}

// Walks from the newest entry back. With A, B and C created in that order and C destroyed, B is
// returned if it is on screen.
const FirstSdkBannerStandIn* FirstAdSdkStandIn::newestBannerOnScreen() const {
  // Looked at every frame by the overlay, so it makes no list.
  for (auto weak = banners_.rbegin(); weak != banners_.rend(); ++weak) {
    if (auto banner = weak->lock(); banner && banner->onScreen()) {
      return banner.get();
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<FirstSdkBannerStandIn>> FirstAdSdkStandIn::liveBanners() const {
  std::vector<std::shared_ptr<FirstSdkBannerStandIn>> live;
  for (const auto& weak : banners_) {
    if (auto banner = weak.lock()) {
      live.push_back(std::move(banner));
    }
  }
  return live;
}

}  // namespace orb
