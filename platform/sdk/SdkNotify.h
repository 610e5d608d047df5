#pragma once

#include <functional>
#include <utility>

namespace orb {

// Calls a copy of an SDK object's notification handler when one is set. The copy matters: the
// handler may drop the last handle on the object whose member it is.
template <class... Params, class... Args>
void notify(std::function<void(Params...)> handler, Args&&... args) {
  if (handler) {
    handler(std::forward<Args>(args)...);
  }
}

}  // namespace orb
