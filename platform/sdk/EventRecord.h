#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orb {

// The value of one event parameter: an integer, a floating-point number or a text.
using EventValue = std::variant<std::int64_t, double, std::string>;

// One named parameter of an analytics or app event.
struct EventParameter {
  std::string name;
  EventValue value;

  bool operator==(const EventParameter&) const = default;
};

// One event as an SDK stand-in received it, in the order of the call's parameters.
struct EventRecord {
  std::string name;
  std::vector<EventParameter> params;
  // The social SDK's value to sum; analytics events have none.
  std::optional<double> valueToSum;

  bool operator==(const EventRecord&) const = default;
};

}  // namespace orb
