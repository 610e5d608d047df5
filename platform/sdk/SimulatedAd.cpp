/*
 * Takes one simulated ad through its states: a load ends in Ready or back in Empty, and a
 * successful show goes through OnScreen to Used. Load and show outcomes are posted to the
 * network's queue, so the owner's handlers hear them on a later frame. Closing and clicking come
 * from the network's screen and notify directly, as the network calls them from a step it has
 * already queued.
 */
#include "platform/sdk/SimulatedAd.h"

#include "platform/sdk/SdkNotify.h"

namespace orb {

SimulatedAd::SimulatedAd(std::shared_ptr<SimulatedAdNetwork> network, std::string kind,
                         std::string unit)
    : network_(std::move(network)), kind_(std::move(kind)), unit_(std::move(unit)) {}

void SimulatedAd::load(std::map<std::string, std::string> extras) {
  if (state_ == State::OnScreen) {
    return;
  }
  network_->record({kind_, unit_, std::move(extras)});
  state_ = State::Loading;
  // If load 2 starts before load 1 has ended, the queued end of load 1 carries 1, finds
  // generation_ at 2 and does nothing. The behaviour is copied here, so later changes leave this
  // load alone.
  const std::uint64_t generation = ++generation_;
  const AdBehaviour behaviour = network_->current(kind_);
  network_->callbacks().post(behaviour.loadFrames, [ad = weak_from_this(), generation, behaviour] {
    if (auto self = ad.lock()) {
      self->finishLoad(generation, behaviour);
    }
  });
}

void SimulatedAd::finishLoad(std::uint64_t generation, const AdBehaviour& behaviour) {
  if (generation != generation_ || state_ != State::Loading) {
    return;
  }
  state_ = State::Empty;
  if (!behaviour.loadError.empty()) {
    notify(outcomes_.loadFailed, LoadFailure::Error, behaviour.loadError);
  } else if (!behaviour.fill) {
    notify(outcomes_.loadFailed, LoadFailure::NoFill, std::string(kNoFillMessage));
  } else {
    state_ = State::Ready;
    notify(outcomes_.loaded);
  }
}

bool SimulatedAd::show(std::shared_ptr<const void> keepAlive) {
  if (state_ != State::Ready) {
    return false;
  }
  // Used up before the outcome is known: a show that fails also needs a new load.
  state_ = State::Used;
  const AdBehaviour behaviour = network_->current(kind_);
  std::string failure = behaviour.showError;
  if (failure.empty() && network_->screenBusy()) {
    failure = kScreenBusyMessage;
  }
  if (!failure.empty()) {
    later([failure](SimulatedAd& self) { notify(self.outcomes_.showFailed, failure); });
    return true;
  }
  state_ = State::OnScreen;
  shownWith_ = behaviour;
  // Queued before the screen can queue a timed close, so the opening always comes first.
  later([](SimulatedAd& self) { notify(self.outcomes_.opened); });
  network_->present(shared_from_this(), std::move(keepAlive), behaviour.closeAfterSeconds);
  return true;
}

void SimulatedAd::discard() {
  if (state_ == State::Ready || state_ == State::Loading) {
    state_ = State::Used;
  }
}

void SimulatedAd::close() {
  if (state_ != State::OnScreen) {
    return;
  }
  // Changed before the notification, because load() ignores calls while the state is OnScreen and
  // the handler may want to load again.
  state_ = State::Used;
  notify(outcomes_.closed, shownWith_.outcome);
}

void SimulatedAd::click() {
  if (state_ == State::OnScreen) {
    notify(outcomes_.clicked);
  }
}

void SimulatedAd::later(std::function<void(SimulatedAd&)> step) {
  // Held until delivered: a placement's shown ad may have no other owner by then.
  network_->callbacks().post(1,
                             [self = shared_from_this(), step = std::move(step)] { step(*self); });
}

}  // namespace orb
