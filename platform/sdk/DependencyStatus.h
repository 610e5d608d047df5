#pragma once

#include <string_view>

namespace orb {

// The outcome of the analytics SDK's dependency check: whether the services it relies on on this
// device are present and usable.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};

// The enumerator's name: "Available", "UnavailableMissing", ...
std::string_view toString(DependencyStatus status);

}  // namespace orb
