#include "platform/net/HttpAwaitable.h"

#include "platform/core/Waits.h"

#include <utility>

namespace orb {

HttpAwaitable::HttpAwaitable(HttpAwaitable&& other) noexcept
    : pending_(std::move(other.pending_)), suspended_(std::exchange(other.suspended_, false)) {}

HttpAwaitable::~HttpAwaitable() {
  // Destroyed while suspended means the awaiting frame is being destroyed: the resumption must
  // not outlive it.
  if (pending_ && suspended_ && !pending_->wait.finished()) {
    pending_->wait.setOnFinish(nullptr);
  }
}

void HttpAwaitable::await_suspend(std::coroutine_handle<> h) {
  suspended_ = true;
  // The scheduler resumes the step by its id, so a step stopped meanwhile is never resumed.
  AwaitExternal{externalWait()}.await_suspend(h);
}

std::shared_ptr<ExternalWait> HttpAwaitable::externalWait() const {
  return std::shared_ptr<ExternalWait>(pending_, &pending_->wait);
}

}  // namespace orb
