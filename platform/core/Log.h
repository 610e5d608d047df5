#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace orb {

// The debug log. Every line goes to an in-memory list (read by tests), to a log file in the data
// folder once one is opened, and to stderr when asked. Main thread only.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  struct Entry {
    Level level;
    std::string text;
  };

  static void info(std::string_view text) { write(Level::Info, text); }
  static void warning(std::string_view text) { write(Level::Warning, text); }
  static void error(std::string_view text) { write(Level::Error, text); }
  static void write(Level level, std::string_view text);

  // Echo every line to stderr (off by default).
  static void setStderr(bool on);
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
