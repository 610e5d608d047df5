#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// A small machine of named states for a game component, each with optional enter and exit
// actions. Not a component: its owner keeps it as a member and changes state from its own hooks,
// so the actions run inside those hooks (and an exception from one reaches the host there).
class StateMachine {
 public:
  using Action = std::function<void()>;

  // Registers `name`; registering a known name replaces its actions.
  void addState(std::string name, Action onEnter = {}, Action onExit = {});

  // Runs the exit action of the current state, makes `name` current, then runs its enter action
  // (which may change state again). Returns false, changing nothing, when `name` is already
  // current or unknown (an unknown name is also logged). An exit action must not change state.
  bool change(std::string_view name);

  // The current state's name; empty before the first change.
  const std::string& current() const { return current_; }
  bool is(std::string_view name) const { return current_ == name; }

 private:
  struct State {
    std::string name;
    Action onEnter;
    Action onExit;
  };

  const State* find(std::string_view name) const;

  std::vector<State> states_;
  std::string current_;
  bool leaving_ = false;
};

}  // namespace orb
