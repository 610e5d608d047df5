#include "platform/sdk/SdkCallbackQueue.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

namespace orb {
namespace {

// Marks the queue as unpumped when the pump ends, including when the host tears it down while
// it waits, so the next post starts a new one.
class PumpGuard {
 public:
  explicit PumpGuard(std::weak_ptr<bool> pumping) : pumping_(std::move(pumping)) {}
  PumpGuard(const PumpGuard&) = delete;
  PumpGuard& operator=(const PumpGuard&) = delete;
  ~PumpGuard() {
    if (auto flag = pumping_.lock()) {
      *flag = false;
    }
  }

 private:
  std::weak_ptr<bool> pumping_;
};

void deliverOne(const std::string& label, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::error("Exception in a notification of " + label + ": " + e.what());
  } catch (...) {
    Log::error("Unknown exception in a notification of " + label);
  }
}

}  // namespace

SdkCallbackQueue::SdkCallbackQueue(std::string label) : state_(std::make_shared<State>()) {
  state_->label = std::move(label);
}

SdkCallbackQueue::~SdkCallbackQueue() {
  close();
}

void SdkCallbackQueue::close() {
  state_->open = false;
  // Moved out first: a dropped notification may own something whose end posts again.
  std::vector<Item> dropped = std::move(state_->items);
  state_->items.clear();
}

void SdkCallbackQueue::post(int frames, std::function<void()> call) {
  push({Time::frameCount() + std::max(frames, 1), 0, std::move(call)});
}

void SdkCallbackQueue::postAfterSeconds(double seconds, std::function<void()> call) {
  push({Time::frameCount() + 1, Time::unscaledTime() + std::max(seconds, 0.0), std::move(call)});
}

std::size_t SdkCallbackQueue::pending() const {
  return state_->items.size();
}

void SdkCallbackQueue::push(Item item) {
  if (!state_->open) {
    return;
  }
  state_->items.push_back(std::move(item));
  if (!state_->pumping) {
    state_->pumping = true;
    Scheduler::current().start(nullptr, pump(state_), state_->label + " notifications");
  }
}

Task SdkCallbackQueue::pump(std::weak_ptr<State> weak) {
  // The guard watches only the flag, through an aliasing pointer, so the pump never keeps the
  // queue's state alive on its own.
  std::shared_ptr<State> owner = weak.lock();
  PumpGuard guard(std::shared_ptr<bool>(owner, &owner->pumping));
  owner.reset();
  for (;;) {
    co_await NextFrame{};
    std::shared_ptr<State> state = weak.lock();
    if (!state || !state->open) {
      co_return;
    }
    deliverDue(*state);
    if (state->items.empty()) {
      co_return;
    }
  }
}

void SdkCallbackQueue::deliverDue(State& state) {
  const std::int64_t frame = Time::frameCount();
  const double now = Time::unscaledTime() + 1e-9;
  std::vector<std::function<void()>> due;
  auto isDue = [&](const Item& item) { return item.frame <= frame && item.wallTime <= now; };
  for (Item& item : state.items) {
    if (isDue(item)) {
      due.push_back(std::move(item.call));
    }
  }
  std::erase_if(state.items, isDue);
  for (const auto& call : due) {
    if (!state.open) {
      return;
    }
    deliverOne(state.label, call);
  }
}

}  // namespace orb
