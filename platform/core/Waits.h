#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/ExternalWait.h"
#include "platform/core/Scheduler.h"

namespace orb {

namespace detail {
// Registers the awaiting step's wait; throws std::logic_error when awaited outside a timed step.
void suspendOn(std::coroutine_handle<> h, Scheduler::WaitKind kind, double seconds,
               std::function<bool()> condition);
}  // namespace detail

// Waits `seconds` of scaled time (a time scale of 0 holds it). Resumes on the first frame whose
// scaled time has reached the target, never in the frame that started the wait.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::ScaledSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of wall-clock time, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::WallSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's timed-step stage.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::NextFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits until `condition` holds, testing it once a frame from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::Condition, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Waits until `wait` finishes; returns at once when it already has.
struct AwaitExternal {
  std::shared_ptr<ExternalWait> wait;
  bool await_ready() const noexcept { return wait->finished(); }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace orb
