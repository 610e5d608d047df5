#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpResponse.h"

namespace orb {

// Names one request of a transport; 0 names none.
using RequestId = std::uint64_t;

// Carries GET requests. Main thread only; nothing completes inside `start`, and `poll` is the only
// place results come out, so a transport never calls back into its user.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // Begins a GET of `url` and returns its id (never 0). Refused addresses are refused here and
  // reported by a later `poll`, like any other failure.
  virtual RequestId start(std::string url) = 0;

  // Called once a frame. Appends every request that ended since the last poll to `finished` and
  // forgets it. Does the transport's pending work without waiting for the network.
  virtual void poll(std::vector<std::pair<RequestId, HttpResponse>>& finished) = 0;

  // Abandons a request: it is never reported. Unknown or finished ids are ignored.
  virtual void cancel(RequestId id) = 0;
};

}  // namespace orb
