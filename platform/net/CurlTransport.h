#pragma once

#include <memory>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpTransport.h"

namespace orb {

// The real transport: libcurl's multi interface, driven from `poll` once a frame on the main
// thread (no worker threads of our own). Only http and https addresses are fetched, redirects
// included; every request obeys the timeouts, the low-speed limit, the body cap and the redirect
// limit of its options.
class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(HttpOptions options = {});
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  RequestId start(std::string url) override;
  void poll(std::vector<std::pair<RequestId, HttpResponse>>& finished) override;
  void cancel(RequestId id) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orb
