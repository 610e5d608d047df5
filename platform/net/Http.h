#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpAwaitable.h"
#include "platform/net/HttpTransport.h"

namespace orb {

// The HTTP client service (`Service<Http>`): GET requests whose completions are handed out in
// the frame's HTTP stage, on a later frame than the one that started them. Main thread only.
class Http {
 public:
  explicit Http(std::unique_ptr<HttpTransport> transport);
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;
  ~Http();

  // Starts a GET to await inside a timed step:
  //   HttpResponse r = co_await Service<Http>::get().get(url);
  HttpAwaitable get(std::string url);
  // Starts a GET whose response is passed to `done` from a later `poll`.
  void get(std::string url, std::function<void(const HttpResponse&)> done);

  // The host calls this once a frame in its HTTP stage. Polls the transport and delivers every
  // response that arrived, at the earliest on the poll after the one of the frame that started
  // the request. A request started from a completion is delivered on a later poll. An exception
  // escaping a completion is logged and the other completions go on.
  void poll();

  // Requests started and not yet delivered.
  std::size_t pendingCount() const { return requests_.size(); }

 private:
  struct Request {
    std::string url;
    std::shared_ptr<HttpAwaitable::Pending> pending;  // the awaited form
    std::function<void(const HttpResponse&)> done;    // the callback form
    std::uint64_t deliverFrom = 0;                    // the first poll that may deliver it
    std::optional<HttpResponse> arrived;
  };

  void begin(std::string url, std::shared_ptr<HttpAwaitable::Pending> pending,
             std::function<void(const HttpResponse&)> done);
  void deliver(Request& request);

  std::unique_ptr<HttpTransport> transport_;
  std::map<RequestId, Request> requests_;
  std::vector<std::pair<RequestId, HttpResponse>> finished_;
  std::uint64_t polls_ = 0;
  bool polling_ = false;
};

}  // namespace orb
