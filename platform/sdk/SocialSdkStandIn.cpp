/*
 * Writes app events and activations to the journal at once, while initialisation and hide
 * callbacks wait in a frame-delayed queue.
 */
#include "platform/sdk/SocialSdkStandIn.h"

namespace orb {

SocialSdkStandIn::SocialSdkStandIn(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kFileName, "SocialSdkStandIn") {}

void SocialSdkStandIn::initialize(InitCompleteCallback onInitComplete, HideCallback onHide) {
  ++initializeCalls_;
  onHide_ = std::move(onHide);
  // The result is fixed at the call, so changing the setting afterwards does not affect a pending
  // initialisation.
  callbacks_.post(delayFrames_, [this, done = std::move(onInitComplete), succeeds = initSucceeds_] {
    // A failing initialisation does not undo an earlier success.
    initialized_ = initialized_ || succeeds;
    if (done) {
      done();
    }
  });
}

void SocialSdkStandIn::activateApp() {
  journal_.append({kActivateAppEvent, {}, std::nullopt});
}

void SocialSdkStandIn::logAppEvent(std::string_view name, std::optional<double> valueToSum,
                                   const std::vector<EventParameter>& parameters) {
  journal_.append({std::string(name), parameters, valueToSum});
}

void SocialSdkStandIn::fireHide(bool isGameShown) {
  if (!onHide_) {
    return;
  }
  callbacks_.post(delayFrames_, [hide = onHide_, isGameShown] { hide(isGameShown); });
}

}  // namespace orb
