/*
 * Finds a request log and its numbered rotations on disk and lists them oldest first. It scans the
 * log's folder, reads the number out of each matching name, sorts by it and puts the log itself
 * last. An error while scanning ends the scan without throwing, and the files found so far are
 * still listed.
 */
#include "server/RotatedLogFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orb::server {
namespace {

namespace fs = std::filesystem;

// N of "NAME.N" for the log's file name NAME; none for any other name. "NAME.01" is not a
// rotation's name, so no file is read twice under two spellings of one number.
std::optional<std::uint32_t> rotationNumber(std::string_view name, std::string_view logName) {
  if (name.size() <= logName.size() + 1 || !name.starts_with(logName) ||
      name[logName.size()] != '.') {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(logName.size() + 1);
  std::uint32_t number = 0;
  const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // For the log "a.log", "a.log.12" gives 12; "a.log.2.gz" stops at the dot, a number beyond 32
  // bits sets ec, and "a.log.0" fails on its leading zero.
  if (ec != std::errc() || stop != digits.data() + digits.size() || digits.front() == '0') {
    return std::nullopt;
  }
  return number;
}

bool isRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

std::vector<fs::path> rotatedLogFiles(const fs::path& log) {
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  const fs::path folder = log.has_parent_path() ? log.parent_path() : fs::path(".");
  const std::string logName = log.filename().string();
  std::vector<std::pair<std::uint32_t, fs::path>> rotated;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto number = rotationNumber(it->path().filename().string(), logName);
    if (number && isRegularFile(it->path())) {
      // Built on the caller's path, so "a.log" yields "a.log.2" and not "./a.log.2".
      rotated.emplace_back(*number, log.string() + "." + std::to_string(*number));
    }
  }
  // Compared as numbers: 10 comes before 9, which text order would reverse.
  std::sort(rotated.begin(), rotated.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> files;
  for (auto& [number, file] : rotated) {
    files.push_back(std::move(file));
  }
  if (isRegularFile(log)) {
    files.push_back(log);
  }
  return files;
}

}  // namespace orb::server
