#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/ImpressionReport.h"

namespace orb::server {

enum class ReportFormat { Html, Json };

// "html" or "json"; none for any other text.
std::optional<ReportFormat> reportFormatNamed(std::string_view name);
// The content type a report of `format` is sent with.
std::string reportContentType(ReportFormat format);

// The report as a page of its own: a summary (files read, lines, lines skipped, impressions,
// unlisted impressions, problems), the impressions per day and a table of the rows. Every value
// taken from the log is escaped, so it shows as text.
std::string reportHtml(const ImpressionReport& report);

// The report as one JSON object:
//   {"files":["r.log.1","r.log"],"lines":12,"skipped":1,"impressions":9,"unlisted":0,
//    "problems":[],"days":[{"day":"2024-05-01","impressions":9}],
//    "rows":[{"day":"2024-05-01","campaign":"tumbleway","resource":"tw-banner",
//             "placement":"ub-banner","country":"ES","language":"es","impressions":4}, ...]}
// Rows in order of day, then campaign, resource, placement, country and language.
std::string reportJson(const ImpressionReport& report);

}  // namespace orb::server
