/*
 * Wraps one simulated ad as a banner that counts as on screen while its ad is ready and it has not
 * been destroyed. Load results and taps come back as calls to the handlers in `on`.
 */
#include "platform/sdk/FirstSdkBannerStandIn.h"

#include "platform/sdk/SdkNotify.h"

namespace orb {

FirstSdkBannerStandIn::FirstSdkBannerStandIn(std::shared_ptr<SimulatedAdNetwork> network,
                                             std::string unitId, AdSize size,
                                             BannerPosition position)
    : network_(network),
      ad_(std::make_shared<SimulatedAd>(std::move(network), "banner", std::move(unitId))),
      size_(size),
      position_(position) {
  SimulatedAd::Outcomes outcomes;
  // These lambdas capture a plain `this` and read `on` when they run, so handlers may be assigned
  // after construction.
  outcomes.loaded = [this] { notify(on.loaded); };
  outcomes.loadFailed = [this](SimulatedAd::LoadFailure, const std::string& message) {
    notify(on.failedToLoad, message);
  };
  ad_->setOutcomes(std::move(outcomes));
}

FirstSdkBannerStandIn::~FirstSdkBannerStandIn() {
  // Clears the lambdas, which would otherwise point at a dead banner if the ad were still held
  // elsewhere.
  ad_->setOutcomes({});
}

void FirstSdkBannerStandIn::load(const AdRequest& request) {
  if (!destroyed_) {
    ad_->load(request.extras);
  }
}

void FirstSdkBannerStandIn::destroy() {
  destroyed_ = true;
  ad_->discard();
  ad_->setOutcomes({});
}

void FirstSdkBannerStandIn::click() {
  if (!onScreen()) {
    return;
  }
  network_->callbacks().post(1, [banner = weak_from_this()] {
    // Checked again on delivery: a banner dropped or destroyed since the tap gets no
    // notifications.
    if (auto self = banner.lock(); self && self->onScreen()) {
      // All three are copied before the first call, so a handler that reassigns `on` does not
      // change the rest of this sequence.
      auto opening = self->on.opening;
      auto leaving = self->on.leavingApplication;
      auto closed = self->on.closed;
      notify(opening);
      notify(leaving);
      notify(closed);
    }
  });
}

}  // namespace orb
