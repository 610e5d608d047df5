/*
 * Keeps a total and a count per address under one mutex, so that checking the caps and counting a
 * connection are one step.
 */
#include "server/ConnectionCaps.h"

namespace orb::server {

ConnectionCaps::ConnectionCaps(const ConnectionLimits& limits)
    : total_(limits.total), perAddress_(limits.perAddress) {}

bool ConnectionCaps::admit(const std::string& address) {
  const std::lock_guard lock(mutex_);
  std::size_t& fromAddress = byAddress_[address];
  if (open_ >= total_ || fromAddress >= perAddress_) {
    // The lookup above creates an entry for a new address; a refusal removes it again, so refused
    // addresses do not pile up.
    if (fromAddress == 0) {
      byAddress_.erase(address);
    }
    return false;
  }
  ++fromAddress;
  ++open_;
  return true;
}

void ConnectionCaps::release(const std::string& address) {
  const std::lock_guard lock(mutex_);
  const auto it = byAddress_.find(address);
  if (it == byAddress_.end()) {
    return;
  }
  --open_;
  if (--it->second == 0) {
    byAddress_.erase(it);
  }
}

}  // namespace orb::server
