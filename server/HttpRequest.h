#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orb::server {

// One HTTP/1.x request head read from the front of a connection's bytes.
struct HttpRequest {
  enum class Parse {
    Complete,    // a whole request: the fields are set and `length` bytes were used
    Incomplete,  // more bytes are needed
    Bad,         // not a request this server reads; `status` says how to answer, then close
  };

  Parse parse = Parse::Incomplete;
  int status = 0;             // with Bad: 400, 413, 431 or 501
  std::size_t length = 0;     // with Complete: the head and the body it announced
  std::string method;         // "GET"
  std::string target;         // as sent: "/get_app_cliente?id=41"
  std::string path;           // the target before "?", "%XX" escapes decoded
  std::string host;           // the Host header, empty without one
  std::string authorization;  // the Authorization header, empty without one
  bool keepAlive = true;      // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with keep-alive

  // The head is at most kMaxHeadBytes, the body (read and ignored) at most kMaxBodyBytes.
  static constexpr std::size_t kMaxHeadBytes = std::size_t{64} * 1024;
  static constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;

  // Reads the request at the front of `bytes`. A head without its blank line yet is Incomplete
  // up to kMaxHeadBytes and Bad (431) beyond; a request line or header that cannot be read is
  // Bad (400), a body announced longer than kMaxBodyBytes Bad (413), and a chunked body, which
  // no endpoint takes, Bad (501).
  static HttpRequest read(std::string_view bytes);
};

}  // namespace orb::server
