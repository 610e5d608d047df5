#include "server/RequestLog.h"

#include <time.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

namespace orb::server {

namespace {

std::string utcText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(time);
  const auto millis = duration_cast<milliseconds>(time - whole).count();
  const time_t since1970 = system_clock::to_time_t(whole);
  std::tm parts{};
  gmtime_r(&since1970, &parts);
  char date[32];
  const std::size_t length = std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &parts);
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
  return std::string(date, length) + fraction;
}

nlohmann::ordered_json queryObject(const QueryParams& query) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (auto it = query.begin(); it != query.end(); it = query.upper_bound(it->first)) {
    if (query.count(it->first) == 1) {
      object[it->first] = it->second;
      continue;
    }
    nlohmann::ordered_json& values = object[it->first] = nlohmann::ordered_json::array();
    const auto [first, last] = query.equal_range(it->first);
    for (auto value = first; value != last; ++value) {
      values.push_back(value->second);
    }
  }
  return object;
}

}  // namespace

std::string formatRequestLine(const RequestRecord& record,
                              std::chrono::system_clock::time_point time) {
  nlohmann::ordered_json line = {{"time", utcText(time)},
                                 {"method", record.method},
                                 {"path", record.path},
                                 {"query", queryObject(record.query)},
                                 {"status", record.status}};
  if (!record.problem.empty()) {
    line["problem"] = record.problem;
  }
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

RequestLog::RequestLog(std::ostream* out) : out_(out) {}

RequestLog::RequestLog(RequestLogFile& file) : file_(&file) {}

void RequestLog::write(const RequestRecord& record) {
  if (out_ == nullptr && file_ == nullptr) {
    return;
  }
  const std::string line = formatRequestLine(record, std::chrono::system_clock::now()) + '\n';
  if (file_ != nullptr) {
    file_->append(line);
    return;
  }
  const std::lock_guard lock(mutex_);
  out_->write(line.data(), static_cast<std::streamsize>(line.size()));
  out_->flush();
}

}  // namespace orb::server
