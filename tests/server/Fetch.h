/*
 * Runs one request to its end on the calling thread, polling until its id is among the finished
 * ones. After 8 seconds it records a test failure and returns a default response.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/CurlTransport.h"

namespace orb::server::test {

// One GET over real loopback HTTP with the game's own transport, polled every millisecond.
inline HttpResponse fetch(const std::string& url) {
  CurlTransport transport;
  const RequestId id = transport.start(url);
  std::vector<std::pair<RequestId, HttpResponse>> finished;
  // A steady clock keeps the limit at 8 seconds even when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (std::chrono::steady_clock::now() < deadline) {
    transport.poll(finished);
    for (auto& [doneId, response] : finished) {
      if (doneId == id) {
        return std::move(response);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no completion for " << url;
  return {};
}

}  // namespace orb::server::test
