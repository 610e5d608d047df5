/*
 * Builds the report page by appending to one string: the head, then the summary, the day table and
 * the row table, then the closing tags. The table helpers write their cells through `cell`, which
 * escapes the text, so values from the log cannot add markup. The counts are printed as the report
 * gives them; nothing is added up here.
 */
#include <string>

#include "server/ReportFormat.h"

namespace orb::server {
namespace {

// The text as HTML text or attribute value: markup characters become references.
std::string escaped(std::string_view text) {
  // The input is walked once and the result is never rescanned, so the "&" that opens an added
  // reference is not itself escaped again.
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// `tag` is written unescaped, so it must be a fixed element name and never a value of the report.
void cell(std::string& page, std::string_view text, std::string_view tag = "td") {
  page += "<";
  page += tag;
  page += ">";
  page += escaped(text);
  page += "</";
  page += tag;
  page += ">";
}

void summary(std::string& page, const ImpressionReport& report) {
  page += "<table class=\"summary\">\n";
  const auto line = [&page](std::string_view name, const std::string& value) {
    page += "<tr>";
    cell(page, name, "th");
    cell(page, value);
    page += "</tr>\n";
  };
  std::string files;
  for (const auto& file : report.files()) {
    // The separator goes before each file but the first: "r.log.1, r.log".
    files += (files.empty() ? "" : ", ") + file.string();
  }
  line("files read", files);
  line("lines", std::to_string(report.lines()));
  line("lines skipped", std::to_string(report.skipped()));
  line("impressions", std::to_string(report.impressions()));
  line("impressions not listed", std::to_string(report.unlisted()));
  // Each problem gets a line of its own under the same name; without problems there is no such
  // line.
  for (const std::string& problem : report.problems()) {
    line("problem", problem);
  }
  page += "</table>\n";
}

void dayTable(std::string& page, const ImpressionReport& report) {
  page += "<h2>Impressions per day</h2>\n<table class=\"days\">\n<tr>";
  cell(page, "day", "th");
  cell(page, "impressions", "th");
  page += "</tr>\n";
  // Without days the table keeps only its heading line.
  for (const auto& [day, impressions] : report.days()) {
    page += "<tr>";
    cell(page, day);
    cell(page, std::to_string(impressions));
    page += "</tr>\n";
  }
  page += "</table>\n";
}

void rowTable(std::string& page, const ImpressionReport& report) {
  page += "<h2>Impressions</h2>\n<table class=\"rows\">\n<tr>";
  // These names and the values of a key are matched by position alone, so a change in the order of
  // the key must be made here too; the count comes last.
  for (const char* name :
       {"day", "campaign", "resource", "placement", "country", "language", "impressions"}) {
    cell(page, name, "th");
  }
  page += "</tr>\n";
  for (const auto& [key, impressions] : report.rows()) {
    page += "<tr>";
    for (const std::string& value : key) {
      cell(page, value);
    }
    cell(page, std::to_string(impressions));
    page += "</tr>\n";
  }
  page += "</table>\n";
}

}  // namespace

std::string reportHtml(const ImpressionReport& report) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>House-ad impressions</title>\n"
      "<style>table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 6px;"
      "text-align:left}</style>\n</head>\n<body>\n<h1>House-ad impressions</h1>\n";
  summary(page, report);
  dayTable(page, report);
  rowTable(page, report);
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace orb::server
