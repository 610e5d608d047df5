/*
 * Translates the outcomes of one simulated ad into the rewarded ad's notifications. Most pass
 * straight through, but closing goes through closed(), which decides from the result whether a
 * reward comes first.
 */
#include "platform/sdk/FirstSdkRewardedAdStandIn.h"

#include "platform/sdk/SdkNotify.h"

namespace orb {

FirstSdkRewardedAdStandIn::FirstSdkRewardedAdStandIn(std::shared_ptr<SimulatedAdNetwork> network,
                                                     std::string unitId)
    : ad_(std::make_shared<SimulatedAd>(network, "rewarded", std::move(unitId))) {
  SimulatedAd::Outcomes outcomes;
  outcomes.loaded = [this] { notify(on.loaded); };
  outcomes.loadFailed = [this](SimulatedAd::LoadFailure, const std::string& message) {
    notify(on.failedToLoad, message);
  };
  outcomes.opened = [this] { notify(on.opening); };
  outcomes.showFailed = [this](const std::string& message) { notify(on.failedToShow, message); };
  outcomes.closed = [this](ShowResult result) { closed(result); };
  // No `clicked` outcome is set, because Notifications has no handler for a tap.
  ad_->setOutcomes(std::move(outcomes));
}

FirstSdkRewardedAdStandIn::~FirstSdkRewardedAdStandIn() {
  // Detaches the ad from this object, whose address the outcomes captured.
  ad_->setOutcomes({});
}

void FirstSdkRewardedAdStandIn::load(const AdRequest& request) {
  ad_->load(request.extras);
}

void FirstSdkRewardedAdStandIn::show() {
  // Hands over a shared handle to this object, so it cannot be called on one that no shared_ptr
  // owns.
  ad_->show(shared_from_this());
}

void FirstSdkRewardedAdStandIn::closed(ShowResult result) {
  // Both taken now: the reward's handler may drop this object's last handle.
  auto reward = on.userEarnedReward;
  auto close = on.closed;
  // `closed` follows for every result, so a caller can resume on it alone and treat a missing
  // reward as not earned.
  if (result == ShowResult::Finished) {
    notify(reward);
  }
  notify(close);
}

}  // namespace orb
