#pragma once

#include <filesystem>
#include <vector>

namespace orb::server {

// The files of a request log, oldest first: FILE.N (a whole number, the highest first) down to
// FILE.1, then FILE. The server keeps FILE.1 (see RequestLogFile); higher numbers are those a
// rotation tool such as logrotate keeps. Only regular files (or links to them) are listed, and
// only those that exist.
std::vector<std::filesystem::path> rotatedLogFiles(const std::filesystem::path& log);

}  // namespace orb::server
