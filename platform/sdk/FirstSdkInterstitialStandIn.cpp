/*
 * Translates the outcomes of one simulated ad into the interstitial's notifications. Loading and
 * showing are passed straight to that ad, which also answers whether it is ready.
 */
#include "platform/sdk/FirstSdkInterstitialStandIn.h"

#include "platform/core/Log.h"
#include "platform/sdk/SdkNotify.h"

namespace orb {

FirstSdkInterstitialStandIn::FirstSdkInterstitialStandIn(
    std::shared_ptr<SimulatedAdNetwork> network, std::string unitId)
    : ad_(std::make_shared<SimulatedAd>(network, "interstitial", std::move(unitId))) {
  SimulatedAd::Outcomes outcomes;
  outcomes.loaded = [this] { notify(on.loaded); };
  outcomes.loadFailed = [this](SimulatedAd::LoadFailure, const std::string& message) {
    notify(on.failedToLoad, message);
  };
  outcomes.opened = [this] { notify(on.opening); };
  outcomes.showFailed = [this](const std::string& message) {
    // The SDK has no notification for it: the interstitial is simply used up.
    Log::warning(ad_->kind() + " " + ad_->unit() +
                 " of the first ad SDK failed to show: " + message);
  };
  // The result is dropped: a skipped interstitial reports the same `closed` as a finished one.
  outcomes.closed = [this](ShowResult) { notify(on.closed); };
  // A tap reports only leaving the app, since `opening` was already sent when the ad came on
  // screen.
  outcomes.clicked = [this] { notify(on.leavingApplication); };
  ad_->setOutcomes(std::move(outcomes));
}

FirstSdkInterstitialStandIn::~FirstSdkInterstitialStandIn() {
  // The outcomes hold a plain `this`, so they must not survive it.
  ad_->setOutcomes({});
}

void FirstSdkInterstitialStandIn::load(const AdRequest& request) {
  ad_->load(request.extras);
}

void FirstSdkInterstitialStandIn::show() {
  // Needs this object to be owned by a shared_ptr already; otherwise shared_from_this throws
  // std::bad_weak_ptr.
  ad_->show(shared_from_this());
}

}  // namespace orb
