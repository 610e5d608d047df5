#pragma once

#include <string>
#include <utility>

namespace orb {

// When a transition of an animator may be taken. Made by the named constructors below.
struct AnimatorCondition {
  enum class Kind { Trigger, BoolEquals, FloatGreater, FloatLess, OnEnd };

  Kind kind = Kind::OnEnd;
  std::string parameter;
  bool value = false;
  float threshold = 0;

  // The trigger `name` is set; taking the transition consumes it.
  static AnimatorCondition trigger(std::string name) {
    return {Kind::Trigger, std::move(name), false, 0};
  }
  // The bool parameter `name` equals `value` (an unset parameter reads false).
  static AnimatorCondition boolEquals(std::string name, bool value) {
    return {Kind::BoolEquals, std::move(name), value, 0};
  }
  // The float parameter `name` is strictly greater than `threshold` (unset reads 0).
  static AnimatorCondition floatGreater(std::string name, float threshold) {
    return {Kind::FloatGreater, std::move(name), false, threshold};
  }
  // The float parameter `name` is strictly less than `threshold` (unset reads 0).
  static AnimatorCondition floatLess(std::string name, float threshold) {
    return {Kind::FloatLess, std::move(name), false, threshold};
  }
  // The current state has played its whole length once (its normalized time has reached 1).
  static AnimatorCondition onEnd() { return {Kind::OnEnd, {}, false, 0}; }
};

}  // namespace orb
