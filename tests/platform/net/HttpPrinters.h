#pragma once

#include <ostream>

#include "platform/net/HttpResponse.h"

namespace orb {

// Lets failing checks name the error instead of printing a number.
inline void PrintTo(HttpError error, std::ostream* os) {
  *os << toString(error);
}

}  // namespace orb
