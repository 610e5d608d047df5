// Writes request records made of arbitrary bytes to the request log, checking the promises that
// hold for any request: each record is one line of JSON holding the request, whatever its bytes,
// and the log file, rotated when it grows, always ends with a whole line.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "server/RequestLog.h"
#include "server/RequestLogFile.h"

namespace {

namespace fs = std::filesystem;
using namespace orb::server;

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

RequestLogFile& logFile() {
  static const std::unique_ptr<RequestLogFile> file = [] {
    std::string pattern = (fs::temp_directory_path() / "orb-fuzz-log-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr);
    std::string error;
    auto opened = RequestLogFile::open(fs::path(pattern) / "requests.log", 64 * 1024, error);
    check(opened != nullptr);
    return opened;
  }();
  return *file;
}

// The input's pieces between NUL bytes: method, path, then names and values in turn.
std::vector<std::string> pieces(std::string_view input) {
  std::vector<std::string> parts;
  for (std::size_t end; (end = input.find('\0')) != std::string_view::npos;) {
    parts.emplace_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.emplace_back(input);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts =
      pieces(std::string_view(reinterpret_cast<const char*>(data), size));
  RequestRecord record{parts[0], parts.size() > 1 ? parts[1] : "", {}, 200, {}};
  for (std::size_t i = 2; i + 1 < parts.size(); i += 2) {
    record.query.emplace(parts[i], parts[i + 1]);
  }
  record.problem = parts.size() % 2 == 1 ? parts.back() : "";
  const std::string line = formatRequestLine(record, std::chrono::system_clock::now());
  check(line.find('\n') == std::string::npos);
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  check(parsed.is_object() && parsed["status"] == 200);
  std::size_t names = 0;
  for (auto it = record.query.begin(); it != record.query.end();
       it = record.query.upper_bound(it->first)) {
    ++names;
  }
  // Names that differ only in bytes that are not UTF-8 may meet once replaced.
  check(parsed["query"].size() <= names && parsed["query"].empty() == (names == 0));
  check(parsed.contains("problem") == !record.problem.empty());

  RequestLogFile& file = logFile();
  check(file.append(line + "\n"));
  std::ifstream in(file.path(), std::ios::binary);
  in.seekg(-1, std::ios::end);
  check(in.get() == '\n');
  return 0;
}
