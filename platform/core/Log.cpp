/*
 * Keeps the log in one shared state that every call reads or changes. A written entry goes to the
 * bounded memory list first, then to stderr and the file if they are switched on. Memory holds the
 * text as given, while the other two outputs get the single-line form.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

namespace orb {
namespace {

struct LogState {
  std::deque<Log::Entry> entries;
  std::ofstream file;
  std::optional<Log::Level> stderrMinimum;
  std::string program;
};

LogState& state() {
  // Built on first use, so logging works even from another file's static initialiser.
  static LogState s;
  return s;
}

// One entry, one line: a reader (or a tool) of the file and the terminal can trust that.
std::string oneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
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
  // At the limit the oldest entry makes room, so the list never grows past `kMemoryLimit`.
  if (s.entries.size() >= kMemoryLimit) {
    s.entries.pop_front();
  }
  s.entries.push_back({level, std::string(text)});
  const bool echo = s.stderrMinimum && level >= *s.stderrMinimum;
  if (!echo && !s.file.is_open()) {
    return;
  }
  const std::string line = oneLine(text);
  if (echo) {
    std::cerr << s.program << ": " << toString(level) << ": " << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << '[' << toString(level) << "] " << line << '\n';
    // Flushed per entry so that the last lines are not left in the stream's buffer if the program
    // crashes.
    s.file.flush();
  }
}

void Log::echoToStderr(Level minimum, std::string_view program) {
  state().stderrMinimum = minimum;
  state().program = program;
}

void Log::stopStderrEcho() {
  state().stderrMinimum.reset();
}

bool Log::openFile(const std::filesystem::path& path) {
  LogState& s = state();
  // A stream that is already open refuses a second `open`, so the earlier file is closed first.
  s.file.close();
  std::error_code ec;
  // Errors here are ignored, as with a bare file name, whose parent path is empty; whether `open`
  // succeeds decides the result.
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
    // Counts entries, not occurrences: text holding the needle twice adds one.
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
