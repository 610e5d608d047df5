#pragma once

#include <functional>
#include <utility>

namespace orb {

// A wait that something outside the scheduler ends, such as an HTTP completion. A timed step
// suspends on it with `co_await awaitExternal(wait)`; `finish()` resumes that step at once, on the
// caller's (main) thread. Finishing before anyone waits makes the later await return immediately.
class ExternalWait {
 public:
  void finish() {
    finished_ = true;
    if (onFinish_) {
      auto resume = std::move(onFinish_);
      onFinish_ = nullptr;
      resume();
    }
  }
  bool finished() const { return finished_; }

  // Installed by the scheduler when a step suspends on this wait.
  void setOnFinish(std::function<void()> resume) { onFinish_ = std::move(resume); }

 private:
  bool finished_ = false;
  std::function<void()> onFinish_;
};

}  // namespace orb
