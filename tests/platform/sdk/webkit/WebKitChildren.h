#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orb {

// How many of this process's children are WebKit's helper processes (WebKitWebProcess,
// WebKitNetworkProcess and the like) and have not been reaped, read from /proc.
inline int webKitChildren() {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream stat(entry.path() / "stat");
    int pid = 0;
    int parent = 0;
    std::string name;
    char state = 0;
    // "pid (name) state ppid ...": WebKit's names hold no spaces.
    if (stat >> pid >> name >> state >> parent && parent == ::getpid() &&
        name.starts_with("(WebKit")) {
      ++count;
    }
  }
  return count;
}

}  // namespace orb
