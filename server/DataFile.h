#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/PlainFile.h"

namespace orb::server {

// The limits on a JSON data file, and its text read within them.
struct DataFile {
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr std::size_t kMaxDepth = 64;

  // The file's text; empty with `problem` set when it is too large, too deep or unreadable.
  struct Text {
    std::string text;
    std::string problem;  // "FILE: REASON"
  };

  // `label` names the file in the problem, relative to the data folder ("apps/41.json").
  static Text read(const PlainFile& file, const std::string& label);
};

}  // namespace orb::server
