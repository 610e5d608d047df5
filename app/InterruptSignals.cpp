/*
 * Records stop signals in one process-wide flag that the main loop can read, and restores the
 * earlier handling on destruction.
 */
#include "app/InterruptSignals.h"

#include <atomic>

namespace {

// A signal handler may only touch lock-free atomics.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void requestStop(int /*signal*/) {
  stopRequested.store(true);
}

void install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, &previous);
}

}  // namespace

InterruptSignals::InterruptSignals() {
  // Cleared before the handlers go in; the other order could wipe out a signal that had just
  // arrived.
  stopRequested.store(false);
  install(SIGINT, previousInterrupt_);
  install(SIGTERM, previousTerminate_);
}

// The flag is left alone, so requested() keeps its answer until another object is built.
InterruptSignals::~InterruptSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool InterruptSignals::requested() {
  return stopRequested.load();
}
