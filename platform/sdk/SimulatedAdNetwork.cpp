/*
 * Holds the single full-screen slot and the behaviour lookup that the ads of one SDK share. An ad
 * is put into the slot by present() and leaves it through closeNow(), which runs from the queue
 * after a timer or a close request, or through shutdown(). Each presentation gets a serial number,
 * which ties a queued close to the ad it was meant for.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <cassert>

#include "platform/sdk/SimulatedAd.h"

namespace orb {

SimulatedAdNetwork::SimulatedAdNetwork(std::string label, std::string settingsPrefix,
                                       const Settings& settings)
    : label_(std::move(label)),
      settingsPrefix_(std::move(settingsPrefix)),
      settings_(&settings),
      callbacks_(label_) {}

AdBehaviour SimulatedAdNetwork::current(const std::string& kind) const {
  auto it = behaviours_.find(kind);
  return it != behaviours_.end() ? it->second
                                 : AdBehaviour::fromSettings(*settings_, settingsPrefix_, kind);
}

AdBehaviour& SimulatedAdNetwork::behaviour(const std::string& kind) {
  auto it = behaviours_.find(kind);
  if (it == behaviours_.end()) {
    // The settings are read once here; from then on current() returns this entry. Map references
    // stay valid as other kinds are added.
    it = behaviours_.emplace(kind, current(kind)).first;
  }
  return it->second;
}

void SimulatedAdNetwork::present(std::shared_ptr<SimulatedAd> ad,
                                 std::shared_ptr<const void> keepAlive, double closeAfterSeconds) {
  assert(!screenBusy() && "present() called while another ad is on screen");
  const std::uint64_t serial = nextSerial_++;
  screen_ = {std::move(ad), std::move(keepAlive), serial, false};
  if (closeAfterSeconds > 0 && !closedByPlayer_) {
    // If ad 1 is closed early and ad 2 is shown, the timer of ad 1 still fires, but serial 1 no
    // longer matches 2.
    callbacks_.postAfterSeconds(closeAfterSeconds, [this, serial] { closeNow(serial); });
  }
}

bool SimulatedAdNetwork::closeOnScreen() {
  if (!screenBusy() || screen_.closing) {
    return false;
  }
  screen_.closing = true;
  callbacks_.post(1, [this, serial = screen_.serial] { closeNow(serial); });
  return true;
}

bool SimulatedAdNetwork::clickOnScreen() {
  if (!screenBusy()) {
    return false;
  }
  callbacks_.post(1, [ad = std::weak_ptr<SimulatedAd>(screen_.ad)] {
    if (auto shown = ad.lock()) {
      shown->click();
    }
  });
  return true;
}

void SimulatedAdNetwork::shutdown() {
  shutDown_ = true;
  callbacks_.close();
  // Released at the end of the call, when screen_ is already empty.
  Screen gone = std::move(screen_);
  screen_ = {};
}

void SimulatedAdNetwork::closeNow(std::uint64_t serial) {
  if (!screenBusy() || screen_.serial != serial) {
    return;
  }
  // Taken off the screen first, and kept alive here until its close notification is done.
  Screen closing = std::move(screen_);
  screen_ = {};
  closing.ad->close();
}

}  // namespace orb
