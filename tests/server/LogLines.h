#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace orb::server::test {

// The request log's lines as JSON, one a line of `text`.
inline std::vector<nlohmann::json> parseLogLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// The request-log line whose `path` is `path` and whose query has `key` = `value` (any query when
// `key` is empty); null when there is none. Each request may be served by another worker, which
// logs once its reply is sent, so lines of requests made one after another can come in any order.
inline nlohmann::json lineFor(const std::vector<nlohmann::json>& lines, const std::string& path,
                              const std::string& key = "", const std::string& value = "") {
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& line) {
    if (line.value("path", "") != path) {
      return false;
    }
    const nlohmann::json query = line.value("query", nlohmann::json::object());
    return key.empty() || (query.contains(key) && query[key] == value);
  });
  return found != lines.end() ? *found : nlohmann::json();
}

}  // namespace orb::server::test
