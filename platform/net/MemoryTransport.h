#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace orb {

// A transport for tests: answers from registered replies, records every requested address and
// completes each request a set number of polls after it started (never inside `start`). An
// address nobody answers fails with ConnectFailed and status 0, like a server that is not there.
class MemoryTransport final : public HttpTransport {
 public:
  using Handler = std::function<std::optional<HttpResponse>(const std::string& url)>;

  // Answers exactly `url` with `response`; registering the same address again replaces it.
  void answer(std::string url, HttpResponse response);
  // Answers addresses that begin with `prefix` (an empty prefix matches all) from `handler`;
  // std::nullopt passes the address on. Exact answers come first, then handlers, the most
  // recently registered first. Answers are looked up when a request completes.
  void answerPrefix(std::string prefix, Handler handler);

  // Completes each request on the `polls`-th poll after it started [Limit: >= 1, default 1: the
  // next poll]. Applies to requests started afterwards.
  void setCompletionPolls(int polls);

  // Every address passed to `start`, in order, cancelled ones included.
  const std::vector<std::string>& requested() const { return requested_; }
  // Requests started and not yet completed or cancelled.
  std::size_t pendingCount() const { return pending_.size(); }

  RequestId start(std::string url) override;
  void poll(std::vector<std::pair<RequestId, HttpResponse>>& finished) override;
  void cancel(RequestId id) override;

 private:
  struct Pending {
    RequestId id = 0;
    std::string url;
    int pollsLeft = 1;
  };

  HttpResponse reply(const std::string& url) const;

  std::map<std::string, HttpResponse> exact_;
  std::vector<std::pair<std::string, Handler>> handlers_;
  std::vector<std::string> requested_;
  std::vector<Pending> pending_;
  int completionPolls_ = 1;
  RequestId nextId_ = 1;
};

}  // namespace orb
