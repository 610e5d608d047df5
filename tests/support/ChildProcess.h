#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ReadFile.h"

extern char** environ;

namespace orb::test {

// The executable `program` run as a child process, its output kept in files of `folder`.
class ChildProcess {
 public:
  // Environment variables to set (a value) or clear (nothing) for the child only. The display
  // variables are cleared unless given, so the game runs headless as on CI whatever desktop the
  // tests run on.
  using Environment = std::map<std::string, std::optional<std::string>>;

  ChildProcess(const std::string& program, const std::filesystem::path& folder,
               std::vector<std::string> args, const Environment& environment = {})
      : out_(folder / "stdout.txt"), err_(folder / "stderr.txt") {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
      envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      throw std::runtime_error("cannot run " + program);
    }
  }

  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit code, or -1 when the process did not exit normally.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void signal(int number) const { ::kill(pid_, number); }

  // True once `file` holds `needle`; false when the process ends first or a generous while
  // passes.
  bool awaitText(const std::filesystem::path& file, const std::string& needle) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (readFile(file).find(needle) != std::string::npos) {
        return true;
      }
      if (ended()) {
        return readFile(file).find(needle) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool awaitErrors(const std::string& needle) const { return awaitText(err_, needle); }

  std::string output() const { return readFile(out_); }
  std::string errors() const { return readFile(err_); }

 private:
  // True once the child has exited; it stays waitable.
  bool ended() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
  }

  static std::vector<std::string> environmentWith(Environment changes) {
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
      changes.try_emplace(display, std::nullopt);
    }
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable = *entry;
      if (changes.count(variable.substr(0, variable.find('='))) == 0) {
        variables.push_back(variable);
      }
    }
    for (const auto& [name, value] : changes) {
      if (value) {
        variables.push_back(name + "=" + *value);
      }
    }
    return variables;
  }

  std::filesystem::path out_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
};

}  // namespace orb::test
