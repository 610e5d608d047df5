/*
 * Maps each transport error to a short fixed text; the returned views refer to string literals, so
 * they stay valid for the whole run.
 */
#include "platform/net/HttpResponse.h"

namespace orb {

std::string_view toString(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "none";
    case HttpError::ConnectFailed:
      return "connect failed";
    case HttpError::Timeout:
      return "timeout";
    case HttpError::TooSlow:
      return "too slow";
    case HttpError::BodyTooLarge:
      return "body too large";
    case HttpError::TooManyRedirects:
      return "too many redirects";
    case HttpError::UnsupportedScheme:
      return "unsupported scheme";
    case HttpError::InvalidUrl:
      return "invalid url";
    case HttpError::Other:
      return "other";
  }
  // Reached just for a value that is no named enumerator.
  return "other";
}

}  // namespace orb
