#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace orb {

// The debug log. Every line goes to an in-memory list (read by tests), to a log file in the data
// folder once one is opened, and to stderr from the level asked for. In the file and on stderr an
// entry is always one line: line breaks inside its text become spaces. Main thread only.
class Log {
 public:
  // In rising severity.
  enum class Level { Info, Warning, Error };

  struct Entry {
    Level level;
    std::string text;
  };

  static void info(std::string_view text) { write(Level::Info, text); }
  static void warning(std::string_view text) { write(Level::Warning, text); }
  static void error(std::string_view text) { write(Level::Error, text); }
  static void write(Level level, std::string_view text);

  // Echo the lines of `minimum` and above to stderr, each as "<program>: <level>: <text>", so
  // they read as the program's own messages ("orbwright: warning: ...").
  static void echoToStderr(Level minimum, std::string_view program);
  // No echo to stderr (the default).
  static void stopStderrEcho();
  // Append every later line to `path`; false (and logged) when it cannot be opened.
  static bool openFile(const std::filesystem::path& path);
  static void closeFile();

  // The newest lines, oldest first; at most `kMemoryLimit` are kept.
  static const std::deque<Entry>& entries();
  // True when some kept line contains `needle`.
  static bool contains(std::string_view needle);
  // How many kept lines contain `needle`.
  static std::size_t count(std::string_view needle);
  static void clear();

  static constexpr std::size_t kMemoryLimit = 20000;
};

std::string_view toString(Log::Level level);

}  // namespace orb
