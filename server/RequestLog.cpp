/*
 * Formats each request as a JSON line and hands it to a background thread that writes the lines in
 * batches. Callers format before they take the mutex and only append under it; the thread swaps
 * the whole queue out and lets the mutex go while it writes, so queueing goes on meanwhile. The
 * two line counters only grow, and a flush compares them to learn when its lines are out. A log on
 * a null stream has no thread, and writing to it does nothing.
 */
#include "server/RequestLog.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

namespace orb::server {

namespace {

std::string utcText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // floor rounds towards the past, so millis stays within 0 to 999 even before 1970: -0.25 s gives
  // second -1 and 750 ms.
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
  // upper_bound jumps past all values of a key, so a=1, a=2, b=3 takes two rounds and gives
  // {"a":["1","2"],"b":"3"}.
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

RequestLog::RequestLog(std::ostream* out) : out_(out) {
  if (out_ != nullptr) {
    writer_ = std::thread([this] { run(); });
  }
}

RequestLog::RequestLog(RequestLogFile& file) : file_(&file) {
  writer_ = std::thread([this] { run(); });
}

RequestLog::~RequestLog() {
  if (!writer_.joinable()) {
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queuedOrStopping_.notify_one();
  // run() returns only once the queue is empty, so the join waits for the last lines.
  writer_.join();
}

void RequestLog::write(const RequestRecord& record) {
  if (!writer_.joinable()) {
    return;
  }
  std::string line = formatRequestLine(record, std::chrono::system_clock::now());
  line += '\n';
  std::unique_lock lock(mutex_);
  // Tested before the line is added, so the queue can pass the limit by that one line.
  written_.wait(lock, [this] { return queued_.size() < kMaxQueuedBytes; });
  queued_ += line;
  ++queuedLines_;
  // The writer looks every kBatchPeriod on its own; it is woken only for a large batch, so a
  // request costs no wake-up.
  const bool large = queued_.size() >= kLargeBatchBytes;
  lock.unlock();
  if (large) {
    queuedOrStopping_.notify_one();
  }
}

void RequestLog::flush() {
  std::unique_lock lock(mutex_);
  // Lines queued later do not move this target, so steady traffic cannot hold the caller up for
  // ever.
  const std::uint64_t target = queuedLines_;
  flushTarget_ = std::max(flushTarget_, target);
  queuedOrStopping_.notify_one();
  written_.wait(lock, [this, target] { return writtenLines_ >= target; });
}

void RequestLog::run() {
  std::string batch;
  std::unique_lock lock(mutex_);
  while (true) {
    queuedOrStopping_.wait_for(lock, kBatchPeriod, [this] {
      return stopping_ || queued_.size() >= kLargeBatchBytes || writtenLines_ < flushTarget_;
    });
    // The queue is looked at before stopping_, so lines queued before the stop still go out.
    if (queued_.empty()) {
      if (stopping_) {
        return;
      }
      continue;
    }
    batch.swap(queued_);
    // Read under the same lock as the swap, so it counts the lines up to the end of this batch;
    // queuedLines_ may grow during the write.
    const std::uint64_t lines = queuedLines_;
    lock.unlock();
    writeOut(batch);
    batch.clear();
    lock.lock();
    writtenLines_ = lines;
    written_.notify_all();
  }
}

void RequestLog::writeOut(const std::string& batch) {
  if (file_ != nullptr) {
    file_->append(batch);
    return;
  }
  out_->write(batch.data(), static_cast<std::streamsize>(batch.size()));
  out_->flush();
}

}  // namespace orb::server
