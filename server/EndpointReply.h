#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orb::server {

// A request's query parameters by name; a name may repeat ("categorias[]"), its values in the
// order they came.
using QueryParams = std::multimap<std::string, std::string>;

// What an endpoint answers: a status and a body, sent with `contentType` when it is not empty.
struct EndpointReply {
  EndpointReply(int status = 200, std::string body = {},
                std::string contentType = "application/json")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}

  // 500, empty, with the reason a data file failed the request.
  static EndpointReply failed(std::string problem) {
    EndpointReply reply(500);
    reply.problem = std::move(problem);
    return reply;
  }
  // 200 with a kept body shared with other requests.
  static EndpointReply shared(std::shared_ptr<const std::string> body, std::string contentType) {
    EndpointReply reply(200, {}, std::move(contentType));
    reply.sharedBody = std::move(body);
    return reply;
  }

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // Why a data file failed the request ("FILE: REASON"), for the request log; empty otherwise.
  std::string problem;
  // When set, sent instead of `body`: a kept page shared with other requests rather than copied.
  std::shared_ptr<const std::string> sharedBody;
  // Sent with "Cache-Control: no-store": a reply for one client that no cache may keep.
  bool privateBody = false;
};

}  // namespace orb::server
