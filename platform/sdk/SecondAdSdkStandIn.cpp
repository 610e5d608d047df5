/*
 * Simulates the second ad SDK: each placement id maps to one simulated ad, and a single banner is
 * kept apart from them. Loads pass through whenInitialized, which holds them until the posted
 * initialisation step runs. Placement outcomes go to all listeners, whereas banner outcomes go
 * only to the callbacks given with the latest banner load. The ads and the error messages sent
 * from here share one network and its queue.
 */
#include "platform/sdk/SecondAdSdkStandIn.h"

#include "platform/sdk/SdkNotify.h"

namespace orb {

SecondAdSdkStandIn::SecondAdSdkStandIn(const Settings& settings)
    : network_(
          std::make_shared<SimulatedAdNetwork>("SecondAdSdkStandIn", kSettingsPrefix, settings)),
      settings_(&settings) {}

int SecondAdSdkStandIn::initializationFrames() const {
  // The test's override comes first, then the setting, then 1 frame.
  return initFrames_.value_or(
      static_cast<int>(settings_->getInt(std::string(kSettingsPrefix) + ".initFrames", 1)));
}

SecondAdSdkStandIn::~SecondAdSdkStandIn() {
  network_->shutdown();
}

void SecondAdSdkStandIn::initialize(const std::string& gameId, bool testMode) {
  // Every call is recorded, but only the first schedules the initialisation; repeats do not
  // restart it or delay it.
  initializations_.push_back({gameId, testMode});
  if (initializing_ || initialized_) {
    return;
  }
  initializing_ = true;
  network_->callbacks().post(initializationFrames(), [this] {
    // Set before the held steps run, so a load requested from now on runs directly instead of
    // joining a list that is no longer drained.
    initialized_ = true;
    auto waiting = std::move(waitingForInit_);
    waitingForInit_.clear();
    // Held loads start in the order they were asked for.
    for (auto& step : waiting) {
      step();
    }
  });
}

void SecondAdSdkStandIn::addListener(std::shared_ptr<SecondAdSdkListener> listener) {
  if (listener) {
    listeners_.push_back(std::move(listener));
  }
}

void SecondAdSdkStandIn::load(const std::string& placementId) {
  whenInitialized([this, placementId] { placement(placementId).load(); });
}

// A lookup only: asking about an unknown placement returns false and does not create it.
bool SecondAdSdkStandIn::isReady(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second->ready();
}

void SecondAdSdkStandIn::show(const std::string& placementId) {
  // Recorded before the readiness check, so refused shows are listed too.
  shows_.push_back(placementId);
  auto it = placements_.find(placementId);
  if (it == placements_.end() || !it->second->ready()) {
    // Listeners hear just `onError` here, with no `onFinished`, because nothing was started.
    tellListeners([message = kNotReadyMessage + placementId](SecondAdSdkListener& listener) {
      listener.onError(message);
    });
    return;
  }
  // The shown ad lives on in the screen; the placement can load its next one at once.
  std::shared_ptr<SimulatedAd> shown = std::move(it->second);
  it->second = makePlacement(placementId);
  shown->show(nullptr);
}

void SecondAdSdkStandIn::loadBanner(const std::string& placementId, BannerLoadCallbacks callbacks) {
  whenInitialized([this, placementId, callbacks = std::move(callbacks)] {
    // The old banner's outcomes read bannerCallbacks_ when they run, so a late result from it
    // would reach the new caller's callbacks unless it were detached first.
    if (banner_) {
      banner_->setOutcomes({});
    }
    // A replacement starts hidden, even if the previous banner was showing; showBanner must be
    // called again once it is ready.
    bannerShown_ = false;
    bannerCallbacks_ = callbacks;
    banner_ = std::make_shared<SimulatedAd>(network_, placementId, placementId);
    SimulatedAd::Outcomes outcomes;
    outcomes.loaded = [this] { notify(bannerCallbacks_.loaded); };
    outcomes.loadFailed = [this](SimulatedAd::LoadFailure, const std::string& message) {
      notify(bannerCallbacks_.error, message);
    };
    banner_->setOutcomes(std::move(outcomes));
    banner_->load();
  });
}

void SecondAdSdkStandIn::showBanner(const std::string& placementId) {
  // The id must match the loaded banner: with "a" loaded, showing "b" changes nothing.
  if (banner_ && banner_->unit() == placementId && banner_->ready()) {
    bannerShown_ = true;
  }
}

bool SecondAdSdkStandIn::bannerOnScreen() const {
  return bannerShown_ && banner_ && banner_->ready();
}

const std::string& SecondAdSdkStandIn::bannerPlacementOnScreen() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string none;
  return bannerOnScreen() ? banner_->unit() : none;
}

void SecondAdSdkStandIn::raiseError(const std::string& message) {
  tellListeners([message](SecondAdSdkListener& listener) { listener.onError(message); });
}

// Creates the placement's ad on first use; later calls return the current one, which show()
// replaces.
SimulatedAd& SecondAdSdkStandIn::placement(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it == placements_.end()) {
    it = placements_.emplace(placementId, makePlacement(placementId)).first;
  }
  return *it->second;
}

std::shared_ptr<SimulatedAd> SecondAdSdkStandIn::makePlacement(const std::string& placementId) {
  // The placement id is passed as both the kind and the unit.
  auto ad = std::make_shared<SimulatedAd>(network_, placementId, placementId);
  ad->setOutcomes(outcomesFor(placementId));
  return ad;
}

SimulatedAd::Outcomes SecondAdSdkStandIn::outcomesFor(const std::string& placementId) {
  // Outcomes come only through the network's queue, which the destructor's shutdown closes: an ad
  // that outlives the stand-in tells no one.
  auto each = [this](auto message) {
    // Iterates over a copy, since a listener may add another while being called and the growing
    // vector would invalidate the loop. The added one hears the next message.
    for (const auto& listener : std::vector(listeners_)) {
      message(*listener);
    }
  };
  SimulatedAd::Outcomes outcomes;
  outcomes.loaded = [each, placementId] {
    each([&](SecondAdSdkListener& l) { l.onReady(placementId); });
  };
  outcomes.loadFailed = [each](SimulatedAd::LoadFailure failure, const std::string& message) {
    // Other load failures reach no listener, so after such a load neither `onReady` nor `onError`
    // comes.
    if (failure == SimulatedAd::LoadFailure::Error) {
      each([&](SecondAdSdkListener& l) { l.onError(message); });
    }
  };
  outcomes.opened = [each, placementId] {
    each([&](SecondAdSdkListener& l) { l.onStarted(placementId); });
  };
  outcomes.showFailed = [each, placementId](const std::string& message) {
    // The error names no placement, so `onFinished` with Failed follows to tell listeners which
    // show has ended.
    each([&](SecondAdSdkListener& l) { l.onError(message); });
    each([&](SecondAdSdkListener& l) { l.onFinished(placementId, ShowResult::Failed); });
  };
  outcomes.closed = [each, placementId](ShowResult result) {
    each([&](SecondAdSdkListener& l) { l.onFinished(placementId, result); });
  };
  return outcomes;
}

// Runs the step inside the caller's own call once initialised; before that it is stored, and stays
// stored for as long as initialisation does not complete.
void SecondAdSdkStandIn::whenInitialized(std::function<void()> step) {
  if (initialized_) {
    step();
  } else {
    waitingForInit_.push_back(std::move(step));
  }
}

void SecondAdSdkStandIn::tellListeners(std::function<void(SecondAdSdkListener&)> message) {
  network_->callbacks().post(1, [this, message = std::move(message)] {
    // The list is read at delivery, so a listener added after the message was posted but before
    // the next frame hears it too.
    for (const auto& listener : std::vector(listeners_)) {
      message(*listener);
    }
  });
}

}  // namespace orb
