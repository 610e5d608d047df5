#pragma once

#include <string>
#include <string_view>

namespace orb {

// Why a request produced no usable reply. A reply with an HTTP error status (404, 500, ...) is not
// a transport error: it arrives with `HttpError::None` and its status and body.
enum class HttpError {
  None,
  ConnectFailed,      // no connection: refused, unreachable, unknown host
  Timeout,            // the connect or total timeout ran out
  TooSlow,            // the transfer stayed below the low-speed limit for too long
  BodyTooLarge,       // the body passed the size cap; the transfer was aborted
  TooManyRedirects,   // more redirects than allowed
  UnsupportedScheme,  // not http or https (also when a redirect points elsewhere)
  InvalidUrl,         // the address does not parse
  Other,
};

std::string_view toString(HttpError error);

// The outcome of one GET.
struct HttpResponse {
  int status = 0;                     // the final HTTP status; 0 when no reply arrived
  std::string body;                   // the body as text; empty whenever `error` is set
  HttpError error = HttpError::None;  // None when a reply arrived
  std::string errorText;              // a readable reason for `error`, for the log

  // A reply arrived and its status is 2xx.
  bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace orb
