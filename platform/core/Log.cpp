#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace orb {
namespace {

struct LogState {
  std::deque<Log::Entry> entries;
  std::ofstream file;
  bool toStderr = false;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::string_view toString(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "info";
}

void Log::write(Level level, std::string_view text) {
  LogState& s = state();
  if (s.entries.size() >= kMemoryLimit) {
    s.entries.pop_front();
  }
  s.entries.push_back({level, std::string(text)});
  if (s.toStderr) {
    std::cerr << '[' << toString(level) << "] " << text << '\n';
  }
  if (s.file.is_open()) {
    s.file << '[' << toString(level) << "] " << text << '\n';
    s.file.flush();
  }
}

void Log::setStderr(bool on) {
  state().toStderr = on;
}

bool Log::openFile(const std::filesystem::path& path) {
  LogState& s = state();
  s.file.close();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    error("Log: cannot open the log file " + path.string());
    return false;
  }
  return true;
}

void Log::closeFile() {
  state().file.close();
}

const std::deque<Log::Entry>& Log::entries() {
  return state().entries;
}

bool Log::contains(std::string_view needle) {
  return count(needle) > 0;
}

std::size_t Log::count(std::string_view needle) {
  std::size_t n = 0;
  for (const Entry& e : state().entries) {
    if (e.text.find(needle) != std::string::npos) {
      ++n;
    }
  }
  return n;
}

void Log::clear() {
  state().entries.clear();
}

}  // namespace orb
