#pragma once

#include <coroutine>
#include <memory>

#include "platform/core/ExternalWait.h"
#include "platform/net/HttpResponse.h"

namespace orb {

// What `Http::get(url)` returns inside a timed step:
//   HttpResponse r = co_await Service<Http>::get().get(url);
// The step resumes with the response on a later frame, in the frame's HTTP stage. Destroying the
// awaiting step while the request is out is safe: the resumption is withdrawn and the late
// response only lands in the shared record.
class [[nodiscard]] HttpAwaitable {
 public:
  // Shared by the client, which fills in `response` and then finishes `wait`, and the awaitable.
  struct Pending {
    ExternalWait wait;
    HttpResponse response;
  };

  explicit HttpAwaitable(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
  HttpAwaitable(HttpAwaitable&& other) noexcept;
  HttpAwaitable& operator=(HttpAwaitable&&) = delete;
  HttpAwaitable(const HttpAwaitable&) = delete;
  HttpAwaitable& operator=(const HttpAwaitable&) = delete;
  ~HttpAwaitable();

  // True once the response is in; the step then goes on without suspending.
  bool await_ready() const noexcept { return pending_->wait.finished(); }
  // Asks the wait to resume `h` when the response arrives.
  void await_suspend(std::coroutine_handle<> h);
  // The response; the record gives it up (await once).
  HttpResponse await_resume() { return std::move(pending_->response); }

  // The wait that the response finishes, for a scheduler that resumes external waits itself.
  std::shared_ptr<ExternalWait> externalWait() const;

 private:
  std::shared_ptr<Pending> pending_;
  bool suspended_ = false;
};

}  // namespace orb
