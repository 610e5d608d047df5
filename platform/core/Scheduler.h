#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ExternalWait.h"
#include "platform/core/Task.h"

namespace orb {

class Behaviour;

// Names one started timed step; a default-made handle names none.
struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

// Runs the timed steps. A step runs at once when started, up to its first wait; afterwards it is
// resumed in the frame's timed-step stage once its wait has ended (external waits resume the step
// when they finish). Main thread only.
class Scheduler {
 public:
  enum class WaitKind { None, ScaledSeconds, WallSeconds, NextFrame, Condition, External };

  struct Routine {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string label;
    Task root;
    std::coroutine_handle<> leaf;  // the innermost suspended step
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    std::int64_t suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler& current();

  CoroutineHandle start(Behaviour* owner, Task task, std::string label = {});
  // Stops the step (its frame and every sub-step are destroyed). Unknown handles are ignored.
  void stop(CoroutineHandle handle);
  void stopAllOf(const Behaviour* owner);
  bool isRunning(CoroutineHandle handle) const;
  std::size_t count() const;

  // The frame's timed-step stage: resumes every step whose wait has ended.
  void resumeDue();
  // Resumes the step suspended on an external wait (called when the wait finishes).
  void resumeExternal(std::uint64_t id);

  // The step whose code is running now; waits use it to register themselves.
  static Routine* running();

 private:
  Routine* find(std::uint64_t id) const;
  void resume(Routine& r);
  bool due(const Routine& r) const;
  void finish(Routine& r);
  void compact();

  std::vector<std::unique_ptr<Routine>> routines_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace orb
