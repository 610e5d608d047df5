#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "server/EndpointReply.h"
#include "server/HttpRequest.h"

namespace orb::server {

// GET /report: the house-ad impressions of the server's request log (see ImpressionReport), for
// the holder of the report token only. The token comes in an "Authorization: Bearer TOKEN"
// header or, where a header cannot be set (a browser's address bar), as the one `token` query
// parameter; it is compared in constant time.
//   200 with the report, as HTML or with `format=json` as JSON, never to be cached;
//   400, empty, for a `format` other than html or json;
//   401, empty, without the token or with another one;
//   503, empty, while another report is being read (one at a time, so reports of a large log
//   cannot hold every serving thread).
class ReportEndpoint {
 public:
  static constexpr const char* kPath = "/report";
  static constexpr std::size_t kMinTokenBytes = 16;

  // Why `token` cannot guard the report; empty when it can: at least kMinTokenBytes of visible
  // ASCII (no spaces), so it can be written in a header and a query alike.
  static std::string tokenProblem(std::string_view token);
  // Withholds the value of every `token` parameter of a request's query, so the request log
  // never holds a token, sent right or wrong.
  static void withholdToken(QueryParams& query);

  // `token` must pass tokenProblem; `log` is the request log file the server writes.
  ReportEndpoint(std::string token, std::filesystem::path log);

  EndpointReply answer(const HttpRequest& request, const QueryParams& query) const;

  static constexpr const char* kWithheld = "(withheld)";

 private:
  bool authorised(const HttpRequest& request, const QueryParams& query) const;

  std::string token_;
  std::filesystem::path log_;
  mutable std::mutex reading_;
};

}  // namespace orb::server
