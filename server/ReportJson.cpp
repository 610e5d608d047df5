/*
 * Turns an impression report into one line of JSON, and maps a format's name to the format and the
 * format to its content type. Names are matched exactly, so "HTML" gives no format. The files,
 * days and rows are gathered into arrays first, then moved into one object beside the report's
 * other values.
 */
#include <nlohmann/json.hpp>

#include "server/ReportFormat.h"

namespace orb::server {

std::optional<ReportFormat> reportFormatNamed(std::string_view name) {
  if (name == "html") {
    return ReportFormat::Html;
  }
  if (name == "json") {
    return ReportFormat::Json;
  }
  return std::nullopt;
}

std::string reportContentType(ReportFormat format) {
  return format == ReportFormat::Json ? "application/json" : "text/html; charset=utf-8";
}

std::string reportJson(const ImpressionReport& report) {
  using Json = nlohmann::ordered_json;
  // Made an array at once, so a report without files gives [] and not null.
  Json files = Json::array();
  for (const auto& file : report.files()) {
    files.push_back(file.string());
  }
  Json days = Json::array();
  for (const auto& [day, impressions] : report.days()) {
    days.push_back({{"day", day}, {"impressions", impressions}});
  }
  Json rows = Json::array();
  for (const auto& [key, impressions] : report.rows()) {
    rows.push_back({{"day", key[0]},
                    {"campaign", key[1]},
                    {"resource", key[2]},
                    {"placement", key[3]},
                    {"country", key[4]},
                    {"language", key[5]},
                    {"impressions", impressions}});
  }
  const Json object = {{"files", std::move(files)},     {"lines", report.lines()},
                       {"skipped", report.skipped()},   {"impressions", report.impressions()},
                       {"unlisted", report.unlisted()}, {"problems", report.problems()},
                       {"days", std::move(days)},       {"rows", std::move(rows)}};
  // With replace, bytes that are not UTF-8 become U+FFFD; the default handler would throw.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orb::server
