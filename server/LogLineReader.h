#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orb::server {

// One line of a log file, without its line end.
struct LogLine {
  std::string_view text;  // empty when `tooLong`
  bool tooLong = false;   // longer than the reader keeps; its bytes were passed over
};

// Reads a file line by line in blocks, holding at most one line of up to `maxLineBytes` at a
// time, so a log of any size is read in bounded memory. A last line without its line end is
// passed on too.
class LogLineReader {
 public:
  using Visit = std::function<void(const LogLine&)>;

  explicit LogLineReader(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

  // Calls `visit` for each line of `file` in order. False with `error` set when the file cannot
  // be opened or read (the lines before a read error have been visited).
  bool read(const std::filesystem::path& file, const Visit& visit, std::string& error) const;

 private:
  std::size_t maxLineBytes_;
};

}  // namespace orb::server
