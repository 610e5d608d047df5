#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

#include "server/EndpointReply.h"
#include "server/RequestLogFile.h"

namespace orb::server {

// One request as the log keeps it.
struct RequestRecord {
  std::string method;
  std::string path;
  QueryParams query;
  int status = 0;
  std::string problem;  // why a data file failed the request; logged only when set
};

// The log line of one request, without the line end:
//   {"time":"2024-05-01T10:00:00.123Z","method":"GET","path":"/get_app_cliente",
//    "query":{"id":"41","version":"1","user":"admin"},"status":200}
// The time is UTC to the millisecond. A parameter that repeats maps to the array of its values,
// in order. A request failed by a data file adds "problem":"FILE: REASON" after the status. Bytes
// that are not UTF-8 are replaced, so any request can be logged.
std::string formatRequestLine(const RequestRecord& record,
                              std::chrono::system_clock::time_point time);

// Writes one line per request, from any thread, to a stream or to a RequestLogFile. The line is
// formatted on the calling thread and queued; a writer thread of the log's own takes the lines
// queued every kBatchPeriod (sooner once kLargeBatchBytes are queued) and writes them as one
// batch of whole lines (one `write` on a RequestLogFile, one flushed write on a stream), so
// threads answering requests never wait for the disk or for each other's writes. A kill loses
// the lines still queued: those of the last kBatchPeriod.
class RequestLog {
 public:
  // `out` may be null (nothing is written); otherwise it must outlive the log.
  explicit RequestLog(std::ostream* out);
  // `file` must outlive the log.
  explicit RequestLog(RequestLogFile& file);
  // Writes every line still queued.
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Queues the record's line. Waits only while kMaxQueuedBytes are queued (a disk slower than
  // the requests), so the queue stays bounded.
  void write(const RequestRecord& record);
  // Returns once every line queued before the call has been written.
  void flush();

  static constexpr std::size_t kMaxQueuedBytes = std::size_t{4} << 20;
  static constexpr std::size_t kLargeBatchBytes = std::size_t{256} << 10;
  static constexpr std::chrono::milliseconds kBatchPeriod{2};

 private:
  void run();
  void writeOut(const std::string& batch);

  std::ostream* out_ = nullptr;
  RequestLogFile* file_ = nullptr;
  std::mutex mutex_;
  std::condition_variable queuedOrStopping_;
  std::condition_variable written_;
  std::string queued_;              // whole lines, in the order they came
  std::uint64_t queuedLines_ = 0;   // lines queued since the start
  std::uint64_t writtenLines_ = 0;  // of those, the lines written
  std::uint64_t flushTarget_ = 0;   // the lines a caller of `flush` waits for
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace orb::server
