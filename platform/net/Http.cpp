/*
 * Runs GET requests over a transport and hands out their responses in `poll`. Both `get` forms go
 * through `begin`, which files a request under the transport's id. `poll` stores arrivals in those
 * requests, moves the due ones out of the map and passes them to `deliver`, which calls the
 * callback or finishes the awaited record.
 */
#include "platform/net/Http.h"

#include <cassert>
#include <exception>

#include "platform/core/Log.h"

namespace orb {

Http::Http(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {
  assert(transport_ != nullptr && "Http needs a transport");
}

Http::~Http() = default;

HttpAwaitable Http::get(std::string url) {
  auto pending = std::make_shared<HttpAwaitable::Pending>();
  begin(std::move(url), pending, nullptr);
  return HttpAwaitable(std::move(pending));
}

void Http::get(std::string url, std::function<void(const HttpResponse&)> done) {
  begin(std::move(url), nullptr, std::move(done));
}

// After 5 polls, a request started between polls gets `deliverFrom` 7, so poll 6 passes it over;
// one started inside poll 5 gets 6.
void Http::begin(std::string url, std::shared_ptr<HttpAwaitable::Pending> pending,
                 std::function<void(const HttpResponse&)> done) {
  Request request;
  request.url = std::move(url);
  request.pending = std::move(pending);
  request.done = std::move(done);
  // The poll of the frame that starts a request is still to come unless it is running now; skip
  // it so the completion always lands on a later frame.
  request.deliverFrom = polls_ + (polling_ ? 1 : 2);
  const RequestId id = transport_->start(request.url);
  requests_.emplace(id, std::move(request));
}

void Http::poll() {
  ++polls_;
  polling_ = true;
  finished_.clear();
  transport_->poll(finished_);
  for (auto& [id, response] : finished_) {
    if (auto it = requests_.find(id); it != requests_.end()) {
      it->second.arrived = std::move(response);
    }
  }
  std::vector<Request> due;
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->second.arrived && it->second.deliverFrom <= polls_) {
      // Moved out before delivery, because a completion may call `get` and so change `requests_`.
      due.push_back(std::move(it->second));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (Request& request : due) {
    deliver(request);
  }
  polling_ = false;
}

void Http::deliver(Request& request) {
  // Exceptions stop here, so `poll` goes on to the next request and clears `polling_`.
  try {
    if (request.done) {
      request.done(*request.arrived);
    } else {
      request.pending->response = std::move(*request.arrived);
      request.pending->wait.finish();
    }
  } catch (const std::exception& e) {
    Log::error("Http: the completion of GET " + request.url + " threw: " + e.what());
  } catch (...) {
    Log::error("Http: the completion of GET " + request.url + " threw");
  }
}

}  // namespace orb
