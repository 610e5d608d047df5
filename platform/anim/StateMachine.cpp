/*
 * Registers named states and switches between them in a fixed order: exit action, new name, enter
 * action. The current state is held by name and looked up again when needed, so it survives growth
 * of the list.
 */
#include "platform/anim/StateMachine.h"

#include <cassert>

#include "platform/core/Log.h"

namespace orb {

void StateMachine::addState(std::string name, Action onEnter, Action onExit) {
  for (State& state : states_) {
    if (state.name == name) {
      state.onEnter = std::move(onEnter);
      state.onExit = std::move(onExit);
      return;
    }
  }
  states_.push_back({std::move(name), std::move(onEnter), std::move(onExit)});
}

bool StateMachine::change(std::string_view name) {
  assert(!leaving_ && "StateMachine::change called from an exit action");
  const State* next = find(name);
  if (next == nullptr) {
    Log::warning("StateMachine has no state '" + std::string(name) + "'");
    return false;
  }
  if (current_ == name) {
    return false;
  }
  // Copies, as an action may register states and so move the stored ones.
  const Action enterNext = next->onEnter;
  std::string nextName = next->name;
  if (const State* previous = find(current_); previous != nullptr && previous->onExit) {
    const Action exitPrevious = previous->onExit;
    // The destructor clears the flag even when the exit action throws; the old state then stays
    // current and the enter action does not run.
    struct Leaving {
      bool& flag;
      explicit Leaving(bool& f) : flag(f) { flag = true; }
      ~Leaving() { flag = false; }
    } leaving(leaving_);
    exitPrevious();
  }
  // Set before the enter action, so a change made inside that action leaves this state properly.
  // The outer call still returns true.
  current_ = std::move(nextName);
  if (enterNext) {
    enterNext();
  }
  return true;
}

const StateMachine::State* StateMachine::find(std::string_view name) const {
  for (const State& state : states_) {
    if (state.name == name) {
      return &state;
    }
  }
  return nullptr;
}

}  // namespace orb
