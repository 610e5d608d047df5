#include "platform/sdk/SocialSdkStandIn.h"

#include "platform/sdk/LaterFrame.h"

namespace orb {

SocialSdkStandIn::SocialSdkStandIn(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kFileName, "SocialSdkStandIn") {}

void SocialSdkStandIn::initialize(InitCompleteCallback onInitComplete, HideCallback onHide) {
  ++initializeCalls_;
  onHide_ = std::move(onHide);
  std::weak_ptr<const char> life = life_;
  runOnLaterFrame(
      delayFrames_,
      [this, life, done = std::move(onInitComplete), succeeds = initSucceeds_] {
        if (life.expired()) {
          return;
        }
        initialized_ = initialized_ || succeeds;
        if (done) {
          done();
        }
      },
      "SocialSdkStandIn initialisation");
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
  std::weak_ptr<const char> life = life_;
  runOnLaterFrame(
      delayFrames_,
      [life, hide = onHide_, isGameShown] {
        if (!life.expired()) {
          hide(isGameShown);
        }
      },
      "SocialSdkStandIn hide");
}

}  // namespace orb
