#pragma once

#include <string_view>

#include "server/EndpointReply.h"

namespace orb::server {

// The query parameters of a request target ("/path?a=1&b=2"), every one in the order it came,
// identical repeats included, so that an endpoint sees "id=41&id=41" as two ids. Names and values
// are decoded: "%XX" is the byte XX and "+" a space; a "%" without two hex digits stays as it is.
// A piece without "=" is a name with an empty value; empty pieces ("a=1&&b=2") are skipped.
QueryParams parseQuery(std::string_view target);

}  // namespace orb::server
