/*
 * Runs the game one frame at a time. Each frame moves the shared clock on first, then hands
 * control to the installed stages, the world, the scheduler and the scenes in a fixed order.
 * Destruction and scene loads come last, after the hooks, timed steps and render stage have used
 * the frame's objects.
 */
#include "platform/core/Host.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orb {
namespace {
Host* gHost = nullptr;
}

Host::Host() {
  assert(gHost == nullptr && "only one host may run at a time");
  gHost = this;
  Time::s() = Time::State{};
}

Host::~Host() {
  // Runs while the members still exist and `current()` still answers, so handlers can use the
  // world and the scheduler.
  shutdown();
  if (gHost == this) {
    gHost = nullptr;
  }
}

Host& Host::current() {
  assert(gHost != nullptr && "Host::current() called with no host running");
  return *gHost;
}

void Host::frame(double seconds) {
  Time::State& t = Time::s();
  t.frameCount += 1;
  t.unscaledDeltaTime = seconds;
  t.deltaTime = seconds * t.timeScale;
  t.unscaledTime += seconds;
  t.time += t.deltaTime;

  if (stages_.input) {
    stages_.input();
  }
  runPhysics();
  world_.runStarts();
  world_.runUpdates();
  scheduler_.resumeDue();
  if (stages_.network) {
    stages_.network();
  }
  world_.runLateUpdates();
  if (stages_.render) {
    stages_.render();
  }
  world_.runDueDestroys();
  scenes_.applyPendingLoad(world_);
  world_.compact();
}

void Host::runPhysics() {
  Time::State& t = Time::s();
  t.fixedAccumulator += t.deltaTime;
  // The small tolerance keeps a frame of exactly one step from losing it to rounding.
  const double step = t.fixedDeltaTime;
  int steps = 0;
  // Time short of a step carries over: with 0.02 s steps, 0.05 s runs two and leaves 0.01 s for
  // the next frame.
  while (t.fixedAccumulator >= step - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
    t.fixedAccumulator -= step;
    t.inFixedStep = true;
    world_.runFixedUpdates();
    if (stages_.physics) {
      stages_.physics(step);
    }
    t.inFixedStep = false;
    ++steps;
  }
  // Drops the backlog at the cap: a 3 s stall runs 50 steps of 0.02 s and discards the other 2 s.
  if (steps == kMaxPhysicsStepsPerFrame) {
    t.fixedAccumulator = 0;
  }
}

void Host::setBackground(bool background) {
  if (background == background_) {
    return;
  }
  background_ = background;
  for (auto& handler : backgroundHandlers_) {
    try {
      handler(background);
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in a background handler: ") + e.what());
    }
  }
}

void Host::onBackground(std::function<void(bool)> handler) {
  backgroundHandlers_.push_back(std::move(handler));
}

void Host::onShutdown(std::function<void()> handler) {
  shutdownHandlers_.push_back(std::move(handler));
}

void Host::shutdown() {
  if (shutDown_) {
    return;
  }
  // Set before the handlers run, so a handler that calls `shutdown` again returns at once.
  shutDown_ = true;
  for (auto it = shutdownHandlers_.rbegin(); it != shutdownHandlers_.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in a shutdown handler: ") + e.what());
    }
  }
}

}  // namespace orb
