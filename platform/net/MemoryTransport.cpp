/*
 * Answers requests from registered replies, without a network. `start` records the address and
 * queues it with a countdown; `poll` counts down, takes the entries that reach zero out of the
 * queue and asks `reply` for each response. `reply` runs at completion, so an answer registered
 * after `start` still counts.
 */
#include "platform/net/MemoryTransport.h"

#include <algorithm>
#include <cassert>

namespace orb {

void MemoryTransport::answer(std::string url, HttpResponse response) {
  exact_[std::move(url)] = std::move(response);
}

void MemoryTransport::answerPrefix(std::string prefix, Handler handler) {
  handlers_.emplace_back(std::move(prefix), std::move(handler));
}

void MemoryTransport::setCompletionPolls(int polls) {
  assert(polls >= 1 && "MemoryTransport::setCompletionPolls() needs at least one poll");
  // A count of 0 would drop to -1 on the first poll and miss the test for 0.
  completionPolls_ = std::max(polls, 1);
}

RequestId MemoryTransport::start(std::string url) {
  const RequestId id = nextId_++;
  requested_.push_back(url);
  pending_.push_back({id, std::move(url), completionPolls_});
  return id;
}

void MemoryTransport::poll(std::vector<std::pair<RequestId, HttpResponse>>& finished) {
  std::vector<Pending> due;
  for (Pending& p : pending_) {
    if (--p.pollsLeft == 0) {
      due.push_back(std::move(p));
    }
  }
  std::erase_if(pending_, [](const Pending& p) { return p.pollsLeft == 0; });
  // Replies are made after the queue is settled, because a handler may call `start` or `cancel`.
  for (const Pending& p : due) {
    finished.emplace_back(p.id, reply(p.url));
  }
}

void MemoryTransport::cancel(RequestId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

HttpResponse MemoryTransport::reply(const std::string& url) const {
  if (auto it = exact_.find(url); it != exact_.end()) {
    return it->second;
  }
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    if (url.starts_with(it->first)) {
      if (std::optional<HttpResponse> r = it->second(url)) {
        return *r;
      }
    }
  }
  HttpResponse r;
  r.error = HttpError::ConnectFailed;
  r.errorText = "nothing answers " + url;
  return r;
}

}  // namespace orb
