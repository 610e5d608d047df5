#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace orb::test {

// An HTTP server on 127.0.0.1 (a free port), running on its own thread for one test:
//   /text, /missing, /broken   200, 404 and 500 with a short text body
//   /sized/N                   N bytes with a Content-Length
//   /endless                   chunked, no Content-Length, far more than any cap
//   /hop/N                     N redirects, then "arrived"
//   /to-file                   a redirect to file:///etc/passwd
//   /stall                     the headers and one byte, then nothing until the server stops
class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string url(const std::string& path) const;

 private:
  void route();

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
};

}  // namespace orb::test
