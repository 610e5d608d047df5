#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "server/ConnectionLimits.h"

namespace orb::server {

// Counts a server's open connections, in all and per client address, against its limits. Safe
// to use from several threads at once; taken once as a connection opens and once as it closes.
class ConnectionCaps {
 public:
  explicit ConnectionCaps(const ConnectionLimits& limits);

  // Counts a new connection from `address`; false (and nothing counted) when it would pass a
  // cap, so the newest beyond a cap are the ones refused.
  bool admit(const std::string& address);
  // An admitted connection from `address` has closed.
  void release(const std::string& address);

 private:
  std::size_t total_;
  std::size_t perAddress_;
  std::mutex mutex_;
  std::size_t open_ = 0;
  std::map<std::string, std::size_t> byAddress_;
};

}  // namespace orb::server
