#pragma once

#include <chrono>
#include <cstddef>

namespace orb::server {

// How many connections a server takes, how long one may stay quiet, and how many threads serve
// them.
struct ConnectionLimits {
  std::size_t total = 1024;       // open connections in all
  std::size_t perAddress = 256;   // open connections from one client address
  std::chrono::seconds quiet{5};  // to send a whole request, from connecting or the last reply
  std::size_t threads = 0;        // serving threads; 0: one a core
};

}  // namespace orb::server
