// Feeds arbitrary bytes to the impression report as lines of a request log, checking the
// promises that hold for any log: every line is counted, read or skipped, the figures add up,
// the JSON form parses back, and the HTML form holds no markup from the log.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/ImpressionReport.h"
#include "server/ReportFormat.h"

namespace {

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  orb::server::ImpressionReport report(4);
  std::uint64_t lines = 0;
  for (std::size_t end; (end = input.find('\n')) != std::string_view::npos; ++lines) {
    report.addLine(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  report.addLine(input);
  ++lines;
  check(report.lines() == lines && report.skipped() <= lines);
  check(report.impressions() <= lines - report.skipped());
  std::uint64_t listed = 0;
  for (const auto& [key, impressions] : report.rows()) {
    listed += impressions;
  }
  check(listed + report.unlisted() == report.impressions());

  const auto parsed = nlohmann::json::parse(orb::server::reportJson(report), nullptr, false);
  check(parsed.is_object() && parsed["impressions"] == report.impressions());
  const std::string page = orb::server::reportHtml(report);
  for (const auto& [key, impressions] : report.rows()) {
    for (const std::string& value : key) {
      check(value.find_first_of("<>&\"'") == std::string::npos ||
            page.find("<td>" + value + "</td>") == std::string::npos);
    }
  }
  return 0;
}
