#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/sdk/AdBehaviour.h"
#include "platform/sdk/SecondAdSdk.h"
#include "platform/sdk/SimulatedAd.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace orb {

// The second ad SDK for desktops and tests. Each placement behaves as configured (see
// AdBehaviour) by the settings "sdk.second.<placement>.<field>", with "sdk.second.<field>" for
// all placements, read at each load and show unless a test took the placement over with
// `behaviour`; "sdk.second.initFrames" is how many frames initialisation takes [default 1].
// A placement's load error reaches the listeners' `onError`; a placement without fill simply
// never becomes ready. A show that fails reports `onError` and then `onFinished` with Failed. The
// banner's load failures (error or no fill) reach only its own error callback. Every
// notification comes through the stand-in's queue (see SdkCallbackQueue) on a later frame; a
// shown ad stays on screen until `closeShownAd` (or its closeAfterSeconds). Loads and shows are
// recorded. What is still queued when the stand-in goes is dropped.
class SecondAdSdkStandIn final : public SecondAdSdk {
 public:
  static constexpr const char* kSettingsPrefix = "sdk.second";
  static constexpr const char* kNotReadyMessage = "Placement is not ready: ";

  struct Initialization {
    std::string gameId;
    bool testMode = false;
    friend bool operator==(const Initialization&, const Initialization&) = default;
  };

  // `settings` must outlive the stand-in.
  explicit SecondAdSdkStandIn(const Settings& settings);
  ~SecondAdSdkStandIn() override;

  void initialize(const std::string& gameId, bool testMode) override;
  void addListener(std::shared_ptr<SecondAdSdkListener> listener) override;
  void load(const std::string& placementId) override;
  bool isReady(const std::string& placementId) const override;
  void show(const std::string& placementId) override;
  void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void loadBanner(const std::string& placementId, BannerLoadCallbacks callbacks) override;
  void showBanner(const std::string& placementId) override;
  void hideBanner() override { bannerShown_ = false; }

  // Test controls. The behaviour of a placement, for later loads and shows; how many frames
  // later initialisations take [Limit: >= 1]. The user closes the full-screen ad on the next
  // frame (false when none is on screen). An SDK fault: every listener hears `onError(message)`
  // on the next frame.
  AdBehaviour& behaviour(const std::string& placementId) {
    return network_->behaviour(placementId);
  }
  void setInitializationFrames(int frames) { initFrames_ = frames; }
  bool closeShownAd() { return network_->closeOnScreen(); }
  void raiseError(const std::string& message);
  // See SimulatedAdNetwork::setClosedByPlayer.
  void setClosedByPlayer(bool byPlayer) { network_->setClosedByPlayer(byPlayer); }

  // What the SDK was asked and shows, oldest first.
  const std::vector<Initialization>& initializations() const { return initializations_; }
  bool initialized() const { return initialized_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  const std::vector<AdLoadRecord>& loads() const { return network_->loads(); }
  const std::vector<std::string>& shows() const { return shows_; }
  // The full-screen ad on screen (its placement), or null.
  const SimulatedAd* adOnScreen() const { return network_->onScreen(); }
  std::uint64_t adOnScreenSerial() const { return network_->onScreenSerial(); }
  bool bannerOnScreen() const;
  // The placement of the banner on screen; empty when none is shown.
  const std::string& bannerPlacementOnScreen() const;
  BannerPosition bannerPosition() const { return bannerPosition_; }

 private:
  int initializationFrames() const;
  SimulatedAd& placement(const std::string& placementId);
  std::shared_ptr<SimulatedAd> makePlacement(const std::string& placementId);
  SimulatedAd::Outcomes outcomesFor(const std::string& placementId);
  void whenInitialized(std::function<void()> step);
  void tellListeners(std::function<void(SecondAdSdkListener&)> message);

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::map<std::string, std::shared_ptr<SimulatedAd>> placements_;
  std::vector<std::shared_ptr<SecondAdSdkListener>> listeners_;
  std::vector<Initialization> initializations_;
  std::vector<std::function<void()>> waitingForInit_;
  std::vector<std::string> shows_;
  std::shared_ptr<SimulatedAd> banner_;
  BannerLoadCallbacks bannerCallbacks_;
  BannerPosition bannerPosition_ = BannerPosition::TopCenter;
  bool bannerShown_ = false;
  const Settings* settings_;
  std::optional<int> initFrames_;
  bool initializing_ = false;
  bool initialized_ = false;
};

}  // namespace orb
