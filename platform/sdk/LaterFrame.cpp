/*
 * Delays a call by suspending a scheduler task once per frame.
 */
#include "platform/sdk/LaterFrame.h"

#include <algorithm>

#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"
#include "platform/core/Waits.h"

namespace orb {
namespace {

Task waitThenRun(int frames, std::function<void()> call) {
  // With 3 frames it suspends three times, then calls.
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
  }
  call();
}

}  // namespace

void runOnLaterFrame(int frames, std::function<void()> call, std::string label) {
  // Without the minimum of 1, a count of 0 would skip the wait altogether.
  Scheduler::current().start(nullptr, waitThenRun(std::max(frames, 1), std::move(call)),
                             std::move(label));
}

}  // namespace orb
