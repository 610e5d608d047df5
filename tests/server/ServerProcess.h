#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ReplyFiles.h"
#include "tests/support/ChildProcess.h"

namespace orb::server::test {

// The orbwright-server binary run as a child process, its output kept in files of `folder`.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& folder, std::vector<std::string> args)
      : process_(ORB_SERVER_BINARY, folder, std::move(args)) {}

  // The exit code, or -1 when the process did not exit normally.
  int wait() { return process_.wait(); }
  void signal(int number) const { process_.signal(number); }

  // The base address the server prints once it listens; empty when it ends or stays silent.
  std::string awaitAddress() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string text = errors();
      const auto at = text.find(" at http://");
      const auto end = text.find('\n', at);
      if (at != std::string::npos && end != std::string::npos) {
        return text.substr(at + 4, end - at - 4);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
  }

  std::string output() const { return process_.output(); }
  std::string errors() const { return process_.errors(); }

 private:
  orb::test::ChildProcess process_;
};

}  // namespace orb::server::test
