/*
 * Plays named states over time and moves between them by conditions. States and transitions refer
 * to each other by index into states_, which stays valid because states are added or changed in
 * place but not removed. Each frame runs update, advance and takeTransition, which asks holds
 * about each candidate and lets fire pass the chosen one to enter. The play calls, setDefaultState
 * and onEnable reach enter directly, without testing conditions. States must be added before a
 * transition or a default names them.
 */
#include "platform/anim/Animator.h"

#include <cassert>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orb {
namespace {

template <class T>
void setParameter(std::map<std::string, T, std::less<>>& map, std::string_view name, T value) {
  if (auto it = map.find(name); it != map.end()) {
    it->second = value;
  } else {
    map.emplace(std::string(name), value);
  }
}

// Reads without inserting, so asking for an unset parameter leaves the map unchanged.
template <class T>
T getParameter(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? T{} : it->second;
}

}  // namespace

void Animator::addState(std::string name, double lengthSeconds, bool loop) {
  assert(lengthSeconds >= 0 && "Animator::addState: a state's length cannot be negative");
  // With asserts disabled, a negative length becomes 0, and so does NaN, since it fails the
  // comparison.
  const double length = lengthSeconds > 0 ? lengthSeconds : 0;
  // The state keeps its index, so transitions to and from it, and the time already played if it is
  // current, remain in force.
  if (const int known = indexOf(name); known != kNone) {
    states_[known].length = length;
    states_[known].loop = loop;
    return;
  }
  states_.push_back({std::move(name), length, loop});
  const int added = static_cast<int>(states_.size()) - 1;
  if (default_ == kNone) {
    default_ = added;
  }
  if (current_ == kNone) {
    enter(default_, 0);
  }
}

bool Animator::hasState(std::string_view name) const {
  return indexOf(name) != kNone;
}

void Animator::setDefaultState(std::string_view name) {
  const int state = requireState(name, "setDefaultState");
  if (state != kNone) {
    default_ = state;
    enter(state, 0);
  }
}

void Animator::addTransition(std::string_view from, std::string_view to,
                             AnimatorCondition condition) {
  // The any-state name maps to kAny, which differs from kNone and so passes the check below. With
  // asserts disabled, an unknown name drops the transition after logging it.
  const int source = from == kAnyState ? kAny : requireState(from, "addTransition");
  const int target = requireState(to, "addTransition");
  if (source != kNone && target != kNone) {
    transitions_.push_back({source, target, std::move(condition)});
  }
}

void Animator::play(std::string_view name) {
  const int state = indexOf(name);
  if (state == kNone) {
    Log::warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(name) +
                 "' to play");
  } else if (state != current_) {
    enter(state, 0);
  }
}

void Animator::play(std::string_view name, double normalizedTime) {
  const int state = indexOf(name);
  if (state == kNone) {
    Log::warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(name) +
                 "' to play");
    return;
  }
  // A position of 0.25 in a state of 2 seconds starts at 0.5 seconds. Negative and NaN positions
  // start at 0, while those above 1 are kept, so an OnEnd condition already holds at the next
  // advance.
  enter(state, normalizedTime > 0 ? normalizedTime * states_[state].length : 0);
}

void Animator::setSpeed(float speed) {
  speed_ = speed > 0 ? speed : 0;
}

// Setting a trigger that is already set changes nothing: two calls before a transition are
// consumed as one.
void Animator::setTrigger(std::string_view name) {
  if (!triggers_.contains(name)) {
    triggers_.emplace(name);
  }
}

void Animator::resetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) {
    triggers_.erase(it);
  }
}

bool Animator::isTriggerSet(std::string_view name) const {
  return triggers_.contains(name);
}

void Animator::setFloat(std::string_view name, float value) {
  setParameter(floats_, name, value);
}

float Animator::getFloat(std::string_view name) const {
  return getParameter(floats_, name);
}

void Animator::setBool(std::string_view name, bool value) {
  setParameter(bools_, name, value);
}

bool Animator::getBool(std::string_view name) const {
  return getParameter(bools_, name);
}

void Animator::setInteger(std::string_view name, int value) {
  setParameter(integers_, name, value);
}

int Animator::getInteger(std::string_view name) const {
  return getParameter(integers_, name);
}

AnimatorStateInfo Animator::currentState([[maybe_unused]] int layer) const {
  assert(layer == 0 && "Animator::currentState: an animator has only layer 0");
  if (current_ == kNone) {
    return {};
  }
  const State& state = states_[current_];
  // Time is not wrapped for looping states: 5 seconds in a state of 2 seconds reads 2.5. The test
  // for length 0 avoids a division by zero.
  const double normalized = state.length > 0 ? time_ / state.length : 1;
  return {state.name, normalized, state.length, state.loop};
}

void Animator::onEnable() {
  triggers_.clear();
  if (default_ != kNone) {
    enter(default_, 0);
  }
}

void Animator::update() {
  advance(Time::deltaTime() * speed_);
}

int Animator::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return kNone;
}

// Stops at the assert where asserts are enabled; otherwise it logs the error and returns kNone,
// which callers must check before using it as an index.
int Animator::requireState(std::string_view name, const char* operation) const {
  const int state = indexOf(name);
  assert(state != kNone && "Animator: register a state with addState before naming it");
  if (state == kNone) {
    Log::error("Animator on '" + gameObject().name() + "': " + operation + " names no state '" +
               std::string(name) + "'");
  }
  return state;
}

void Animator::enter(int state, double seconds) {
  current_ = state;
  time_ = seconds;
}

void Animator::advance(double seconds) {
  // The test of current_ also protects holds and fire, which index states_ with it.
  if (seconds <= 0 || current_ == kNone) {
    return;
  }
  time_ += seconds;
  takeTransition();
}

void Animator::takeTransition() {
  for (const Transition& t : transitions_) {
    // Excluding the current state as target keeps a condition that stays true, such as a bool,
    // from restarting the same state every frame. The second loop has no such test, so a state may
    // have a transition to itself.
    if (t.from == kAny && t.to != current_ && holds(t.condition)) {
      fire(t);
      // Returning at once limits a frame to one transition; going on would test the rest against
      // the state just entered.
      return;
    }
  }
  for (const Transition& t : transitions_) {
    if (t.from == current_ && holds(t.condition)) {
      fire(t);
      return;
    }
  }
}

bool Animator::holds(const AnimatorCondition& condition) const {
  using Kind = AnimatorCondition::Kind;
  switch (condition.kind) {
    case Kind::Trigger:
      return triggers_.contains(condition.parameter);
    case Kind::BoolEquals:
      return getBool(condition.parameter) == condition.value;
    case Kind::FloatGreater:
      return getFloat(condition.parameter) > condition.threshold;
    case Kind::FloatLess:
      return getFloat(condition.parameter) < condition.threshold;
    case Kind::OnEnd:
      // As time keeps growing past the length, this stays true after the first cycle of a looping
      // state, and it is true at once for a state of length 0.
      return time_ >= states_[current_].length;
  }
  return false;
}

void Animator::fire(const Transition& transition) {
  double carried = 0;
  if (transition.condition.kind == AnimatorCondition::Kind::Trigger) {
    resetTrigger(transition.condition.parameter);
  } else if (transition.condition.kind == AnimatorCondition::Kind::OnEnd) {
    // Must be worked out before enter replaces current_ and time_. A state of 2 seconds left at
    // 2.1 starts its target at 0.1, so chained states do not lose time to frame boundaries.
    carried = time_ - states_[current_].length;
  }
  enter(transition.to, carried);
}

}  // namespace orb
