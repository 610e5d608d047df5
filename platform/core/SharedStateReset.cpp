#include "platform/core/SharedStateReset.h"

#include <cassert>
#include <vector>

namespace orb {

namespace {

// Built on first use, so registrars in other files may run in any static-initialisation order.
std::vector<SharedStateReset::Function>& registry() {
  static std::vector<SharedStateReset::Function> resets;
  return resets;
}

}  // namespace

SharedStateReset::SharedStateReset(Function reset) {
  assert(reset != nullptr && "SharedStateReset needs a reset function");
  registry().push_back(reset);
}

void resetSharedState() {
  for (const SharedStateReset::Function reset : registry()) {
    reset();
  }
}

}  // namespace orb
