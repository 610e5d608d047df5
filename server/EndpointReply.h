#pragma once

#include <map>
#include <string>

namespace orb::server {

// A request's query parameters by name; a name may repeat ("categorias[]"), its values in the
// order they came.
using QueryParams = std::multimap<std::string, std::string>;

// What an endpoint answers: a status and a body, sent with `contentType` when it is not empty.
struct EndpointReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

}  // namespace orb::server
