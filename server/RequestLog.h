#pragma once

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>

#include "server/EndpointReply.h"

namespace orb::server {

// One request as the log keeps it.
struct RequestRecord {
  std::string method;
  std::string path;
  QueryParams query;
  int status = 0;
};

// The log line of one request, without the line end:
//   {"time":"2024-05-01T10:00:00.123Z","method":"GET","path":"/get_app_cliente",
//    "query":{"id":"41","version":"1","user":"admin"},"status":200}
// The time is UTC to the millisecond. A parameter that repeats maps to the array of its values,
// in order. Bytes that are not UTF-8 are replaced, so any request can be logged.
std::string formatRequestLine(const RequestRecord& record,
                              std::chrono::system_clock::time_point time);

// Writes one line per request to a stream, from any thread; each line is flushed as written.
class RequestLog {
 public:
  // `out` may be null (nothing is written); otherwise it must outlive the log.
  explicit RequestLog(std::ostream* out);

  void write(const RequestRecord& record);

 private:
  std::ostream* out_;
  std::mutex mutex_;
};

}  // namespace orb::server
