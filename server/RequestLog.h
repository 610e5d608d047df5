#pragma once

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>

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

// Writes one line per request, from any thread, to a stream (each line flushed as written) or to
// a RequestLogFile (each line one write).
class RequestLog {
 public:
  // `out` may be null (nothing is written); otherwise it must outlive the log.
  explicit RequestLog(std::ostream* out);
  // `file` must outlive the log.
  explicit RequestLog(RequestLogFile& file);

  void write(const RequestRecord& record);

 private:
  std::ostream* out_ = nullptr;
  RequestLogFile* file_ = nullptr;
  std::mutex mutex_;
};

}  // namespace orb::server
