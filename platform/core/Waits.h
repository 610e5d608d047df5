#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/ExternalWait.h"
#include "platform/core/Scheduler.h"

namespace orb {

// NOTE: g++ 12 destroys twice the aggregate temporaries of a `co_await` expression (awaiters made
// with braces, and lambdas with captures) when a step is stopped while suspended there, which
// corrupts what they own. So every wait has a constructor (no aggregates), and WaitUntil refuses
// a temporary condition that owns something: name such a lambda before the `co_await`.

namespace detail {
// Registers the awaiting step's wait; throws std::logic_error when awaited outside a timed step.
void suspendOn(std::coroutine_handle<> h, Scheduler::WaitKind kind, double seconds,
               std::function<bool()> condition);
}  // namespace detail

// Waits `seconds` of scaled time (a time scale of 0 holds it). Resumes on the first frame whose
// scaled time has reached the target, never in the frame that started the wait.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::ScaledSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of wall-clock time, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::WallSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's timed-step stage.
struct NextFrame {
  NextFrame() {}  // NOLINT(modernize-use-equals-default): keeps it a non-aggregate, see above
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::NextFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

// Waits until `condition` holds, testing it once a frame from the next frame on.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "a temporary condition that owns captures is destroyed twice by g++ 12 when the "
        "step is stopped: name it before the co_await");
  }
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::suspendOn(h, Scheduler::WaitKind::Condition, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Waits until `wait` finishes; returns at once when it already has.
struct AwaitExternal {
  explicit AwaitExternal(std::shared_ptr<ExternalWait> w) : wait(std::move(w)) {}
  std::shared_ptr<ExternalWait> wait;
  bool await_ready() const noexcept { return wait->finished(); }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace orb
