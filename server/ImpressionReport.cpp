#include "server/ImpressionReport.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "server/JsonDepth.h"
#include "server/LogLineReader.h"
#include "server/RotatedLogFiles.h"

namespace orb::server {
namespace {

// A log line nests two deep (the line and its query, a repeated parameter's array three); a
// deeper line is garbage, and is rejected before parsing, which recurses.
constexpr std::size_t kMaxLineDepth = 4;

// The member `name` of `object`, null when it has none.
const nlohmann::json& member(const nlohmann::json& object, const char* name) {
  static const nlohmann::json kNone;
  const auto found = object.find(name);
  return found != object.end() ? *found : kNone;
}

// "YYYY-MM-DD", the UTC day a record's time begins with; empty when the time is not one.
std::string dayOf(const nlohmann::json& time) {
  if (!time.is_string()) {
    return {};
  }
  const std::string& text = time.get_ref<const std::string&>();
  constexpr std::string_view kPattern = "0000-00-00T";
  if (text.size() < kPattern.size()) {
    return {};
  }
  for (std::size_t i = 0; i < kPattern.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) {
      return {};
    }
  }
  return text.substr(0, 10);
}

// The value of a parameter as the log keeps it: a text, or the array of a repeated one.
std::string firstValue(const nlohmann::json& query, const char* name) {
  const auto found = query.find(name);
  if (found == query.end()) {
    return {};
  }
  const nlohmann::json& value = found->is_array() && !found->empty() ? found->front() : *found;
  return value.is_string() ? value.get<std::string>() : std::string();
}

bool isImpression(const nlohmann::json& record) {
  return member(record, "method") == "GET" && member(record, "status") == 200 &&
         member(record, "query").contains("id_campanya");
}

}  // namespace

ImpressionReport ImpressionReport::ofLog(const std::filesystem::path& log) {
  ImpressionReport report;
  const LogLineReader reader(kMaxLineBytes);
  const auto visit = [&report](const LogLine& line) {
    if (line.tooLong) {
      report.skipLine();
    } else {
      report.addLine(line.text);
    }
  };
  for (std::filesystem::path& file : rotatedLogFiles(log)) {
    std::string error;
    if (!reader.read(file, visit, error)) {
      report.problems_.push_back(std::move(error));
    }
    report.files_.push_back(std::move(file));
  }
  return report;
}

void ImpressionReport::addLine(std::string_view line) {
  ++lines_;
  const nlohmann::json record = nestsWithin(line, kMaxLineDepth)
                                    ? nlohmann::json::parse(line, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
  std::string day = record.is_object() ? dayOf(member(record, "time")) : std::string();
  if (day.empty() || !member(record, "query").is_object()) {
    ++skipped_;
    return;
  }
  if (!isImpression(record)) {
    return;
  }
  const nlohmann::json& query = member(record, "query");
  count({std::move(day), firstValue(query, "id_campanya"), firstValue(query, "id_recurso"),
         firstValue(query, "id_ubicacion"), firstValue(query, "pais"),
         firstValue(query, "idioma")});
}

void ImpressionReport::skipLine() {
  ++lines_;
  ++skipped_;
}

void ImpressionReport::count(Key key) {
  ++impressions_;
  ++days_[key[0]];
  const bool listable = std::all_of(key.begin(), key.end(), [](const std::string& value) {
    return value.size() <= kMaxValueBytes;
  });
  const auto row = listable ? rows_.find(key) : rows_.end();
  if (row != rows_.end()) {
    ++row->second;
  } else if (listable && rows_.size() < maxRows_) {
    rows_.emplace(std::move(key), 1);
  } else {
    ++unlisted_;
  }
}

}  // namespace orb::server
