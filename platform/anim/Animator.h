#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorCondition.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Behaviour.h"

namespace orb {

// The animation player of an object: named states with a length, the transitions between them,
// and the parameters and triggers those transitions test. It poses and draws nothing; it keeps
// the state and its time for the game components that drive it and read it. One layer (0).
//
// Every frame, in its update hook, it advances the current state by Time::deltaTime() x speed(),
// then takes at most one transition: the any-state transitions first, then those leaving the
// current state, each group in the order added. The first whose condition holds enters its
// target from the start; a transition taken at the end of a state carries the time played past
// the end into the target. Taking a trigger transition consumes that trigger; a trigger that no
// transition takes stays set until one does or it is reset. An animator that does not advance
// (speed 0, time scale 0) takes no transitions, so its state, time and triggers hold.
//
// Enabling it (and so activating its object) enters the default state from the start and clears
// the triggers; parameters keep their values.
class Animator : public Behaviour {
 public:
  // The `from` of a transition that may be taken from any state but its own target.
  static constexpr std::string_view kAnyState = "*";

  // Registers a state of `lengthSeconds` at speed 1 [Limit: >= 0]; a looping state starts over
  // when it reaches its length. The first state registered is the default state and, when none
  // is playing, becomes the current one. Registering a known name changes its length and loop.
  void addState(std::string name, double lengthSeconds, bool loop);
  bool hasState(std::string_view name) const;
  // Makes the registered state `name` the default and enters it now.
  void setDefaultState(std::string_view name);
  // A transition between registered states (`from` may be kAnyState) taken when `condition`
  // holds.
  void addTransition(std::string_view from, std::string_view to, AnimatorCondition condition);

  // Switches to `name` now, from its start; a state already playing goes on undisturbed. An
  // unknown name is logged and changes nothing.
  void play(std::string_view name);
  // Switches to `name` now at `normalizedTime` (0 its start, 1 its end), even when it is already
  // playing. An unknown name is logged and changes nothing.
  void play(std::string_view name, double normalizedTime);

  float speed() const { return speed_; }
  // Multiplies the playback rate [Limit: >= 0; negative and NaN values are treated as 0]; 0
  // freezes the animator.
  void setSpeed(float speed);

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  // Parameters by name; each kind has its own names. An unset parameter reads 0 or false.
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  // The state of `layer` [Limit: 0, the only layer].
  AnimatorStateInfo currentState(int layer = 0) const;

 protected:
  void onEnable() override;
  void update() override;

 private:
  struct State {
    std::string name;
    double length = 0;
    bool loop = false;
  };
  struct Transition {
    int from = 0;  // kAny for any state
    int to = 0;
    AnimatorCondition condition;
  };
  static constexpr int kNone = -1;
  static constexpr int kAny = -2;

  int indexOf(std::string_view name) const;
  int requireState(std::string_view name, const char* operation) const;
  void enter(int state, double seconds);
  void advance(double seconds);
  void takeTransition();
  bool holds(const AnimatorCondition& condition) const;
  void fire(const Transition& transition);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  int default_ = kNone;
  int current_ = kNone;
  double time_ = 0;  // seconds played in the current state
  float speed_ = 1;
};

}  // namespace orb
