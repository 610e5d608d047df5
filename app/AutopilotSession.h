#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/Object.h"

class Autopilot;
class AutopilotJourney;
namespace orb {
class SceneManager;
}

// `orbwright --autoplay --level N`: opens level N straight in the game scene, lets the autopilot
// play it, and reports how it ended. `orbwright --autoplay` alone: a new player's journey from
// the intro through every level (AutopilotJourney), with its summary.
class AutopilotSession {
 public:
  explicit AutopilotSession(std::optional<int> level) : level_(level) {}

  // Stores the level to play as "nivel" and asks for the game scene; for the journey, starts it
  // and asks for the first scene.
  void begin(orb::SceneManager& scenes);
  // Puts the autopilot into each game scene as it loads (the journey does its own).
  void sceneLoaded(const std::string& sceneName);
  bool finished() const;
  // Prints the result; the process exit code: 0 for a win, 1 otherwise.
  int report(std::ostream& out) const;

 private:
  std::optional<int> level_;
  orb::Ref<Autopilot> autopilot_;
  orb::Ref<AutopilotJourney> journey_;
  bool started_ = false;
};
