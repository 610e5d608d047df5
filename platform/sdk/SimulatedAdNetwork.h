#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/sdk/AdBehaviour.h"
#include "platform/sdk/SdkCallbackQueue.h"

namespace orb {

class SimulatedAd;

// One load a stand-in SDK received.
struct AdLoadRecord {
  std::string kind;  // the format ("interstitial") or the placement ("video")
  std::string unit;  // the ad-unit id, or the placement name
  std::map<std::string, std::string> extras;
  friend bool operator==(const AdLoadRecord&, const AdLoadRecord&) = default;
};

// What the ads of one stand-in SDK share: the notification queue, the behaviour of each kind of
// ad, the record of loads, and the full-screen layer, which holds at most one ad at a time. The
// ad on screen (and the object that owns it) is kept alive until it closes, the way a platform
// SDK keeps the ad it presents. Main thread only.
class SimulatedAdNetwork {
 public:
  // `settingsPrefix` is where the behaviours are read, e.g. "sdk.first" (see AdBehaviour);
  // `settings` must outlive the network.
  SimulatedAdNetwork(std::string label, std::string settingsPrefix, const Settings& settings);

  const std::string& label() const { return label_; }
  SdkCallbackQueue& callbacks() { return callbacks_; }

  // How `kind` behaves now: as the settings say at this moment, unless a test took it over.
  AdBehaviour current(const std::string& kind) const;
  // Takes the behaviour of `kind` over for a test, starting from what the settings say now;
  // later loads and shows follow the reference instead of the settings.
  AdBehaviour& behaviour(const std::string& kind);

  void record(AdLoadRecord load) { loads_.push_back(std::move(load)); }
  const std::vector<AdLoadRecord>& loads() const { return loads_; }

  bool screenBusy() const { return screen_.ad != nullptr; }
  // The ad on screen, or null.
  const SimulatedAd* onScreen() const { return screen_.ad.get(); }
  // Numbers the ads put on screen from 1, so a watcher can tell a new one from the last; 0 while
  // none is there.
  std::uint64_t onScreenSerial() const { return screen_.ad ? screen_.serial : 0; }
  // While the player closes the ads (a window where they are drawn with their close buttons),
  // a shown ad stays on screen until it is closed, whatever its closeAfterSeconds; by default
  // ads close themselves after it, as nobody can close them in a headless run.
  void setClosedByPlayer(bool byPlayer) { closedByPlayer_ = byPlayer; }
  bool closedByPlayer() const { return closedByPlayer_; }
  // Puts `ad` on screen, keeping `keepAlive` alive with it; unless the player closes ads, it
  // closes itself after its behaviour's closeAfterSeconds when that is set. The screen must be
  // free.
  void present(std::shared_ptr<SimulatedAd> ad, std::shared_ptr<const void> keepAlive,
               double closeAfterSeconds);
  // Closes the ad on screen on the next frame (the close button); false when there is none or
  // its close is already on the way.
  bool closeOnScreen();
  // Clicks the ad on screen on the next frame; false when there is none.
  bool clickOnScreen();

  // The SDK has gone: the ad on screen is taken down silently, what is queued is dropped, and
  // ads that outlive the SDK are never ready again and hear nothing more. Also breaks the ownership
  // cycles between the network and the ads it holds.
  void shutdown();
  bool isShutDown() const { return shutDown_; }

 private:
  struct Screen {
    std::shared_ptr<SimulatedAd> ad;
    std::shared_ptr<const void> keepAlive;
    std::uint64_t serial = 0;
    bool closing = false;
  };

  void closeNow(std::uint64_t serial);

  std::string label_;
  std::string settingsPrefix_;
  const Settings* settings_;
  SdkCallbackQueue callbacks_;
  std::map<std::string, AdBehaviour> behaviours_;
  std::vector<AdLoadRecord> loads_;
  Screen screen_;
  std::uint64_t nextSerial_ = 1;
  bool shutDown_ = false;
  bool closedByPlayer_ = false;
};

}  // namespace orb
