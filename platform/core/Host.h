#pragma once

#include <functional>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"

namespace orb {

// The engine host: the world of objects, the timed steps, the scenes and the frame loop. One host
// runs at a time (the app's, or a test's); constructing it resets the clock.
//
// One frame, in order:
//   input stage; physics steps at a fixed 0.02 s of scaled time (fixedUpdate hooks, then the
//   physics stage, which delivers trigger and collision notifications); start hooks due; update
//   hooks; timed steps whose waits have ended; the network stage (HTTP completions); lateUpdate
//   hooks; the render stage; end-of-frame destruction; the requested scene load.
class Host {
 public:
  // The services' parts of the frame, set once by whoever installs the services; an empty stage
  // is skipped.
  struct Stages {
    // Reads the frame's input, before anything else.
    std::function<void()> input;
    // Steps the physics world by `step` seconds of scaled time, once per fixed step.
    std::function<void(double step)> physics;
    // Completes the HTTP requests that finished, after the update hooks and timed steps.
    std::function<void()> network;
    // Draws the frame, after the lateUpdate hooks (so it sees where this frame left every
    // object) and before end-of-frame destruction; platform/render's `attachRenderer` sets it.
    std::function<void()> render;
  };

  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& current();

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Stages& stages() { return stages_; }

  // Runs one frame that took `seconds` of wall-clock time (scaled by the time scale for game
  // time). [Limit: >= 0]
  void frame(double seconds);

  // The app went to the background (or came back): runs the handlers, such as the preference
  // flush, in the order given; nothing when the app is already there, so a backend may report
  // the same change twice. Shutdown runs the handlers given to `onShutdown`, newest first.
  void setBackground(bool background);
  // The app is in the background: the last `setBackground` said so. False at start.
  bool inBackground() const { return background_; }
  void onBackground(std::function<void(bool background)> handler);
  void onShutdown(std::function<void()> handler);
  // Runs the shutdown handlers now (once); the destructor does it when not done.
  void shutdown();

  // Physics steps run in a frame are capped so a long stall cannot freeze the game catching up.
  static constexpr int kMaxPhysicsStepsPerFrame = 50;

 private:
  void runPhysics();

  Scheduler scheduler_;
  World world_{scheduler_};
  SceneManager scenes_;
  Stages stages_;
  std::vector<std::function<void(bool)>> backgroundHandlers_;
  std::vector<std::function<void()>> shutdownHandlers_;
  bool background_ = false;
  bool shutDown_ = false;
};

}  // namespace orb
