#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutopilotPlanner.h"
#include "app/AutopilotQueenWatch.h"
#include "app/AutopilotResult.h"
#include "game/MazeFile.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameController;

// Plays the level of the game scene it is added to by moving the joystick "Movement" alone, the
// way a player would: it looks at what is left in the maze, plans a route over the level's grid
// (AutopilotPlanner), keeps clear of the Queen, and pushes the stick towards the next cell as seen
// from the main camera. It reads the level run only to tell how the level ended.
class Autopilot : public orb::Behaviour {
 public:
  // Game seconds after which it stops trying.
  static constexpr double kGiveUpSeconds = 300;

  const AutopilotResult& result() const { return result_; }

  // How it moves the stick: when set, it is handed the axes (-1..1 each, as `Joystick::setAxes`
  // takes them) to move the stick with, e.g. by a finger through the input backend; when empty
  // it sets the joystick's axes itself.
  std::function<void(orb::Vec2 axes)> hand;

 protected:
  void start() override;
  void update() override;

 private:
  struct Waypoint {
    MazeCell cell;
    bool strike = false;  // a card to push into rather than a cell to stand on
  };

  bool locate();
  void giveUp(std::string reason);
  bool watchForTheEnd();
  AutopilotView look() const;
  std::string signature(const AutopilotView& view) const;
  void replan(const AutopilotView& view);
  void steer(const AutopilotView& view);
  // The cell at hand (hers or a free neighbour) farthest from the Queen by walking.
  MazeCell safest(const AutopilotView& view) const;
  void holdOn(const AutopilotView& view);
  void walkTowards(orb::Vec3 target);
  void push(orb::Vec3 worldDirection);
  orb::Vec3 heroinePosition() const;
  bool crossesNarrow(MazeCell from, MazeCell to) const;

  orb::Ref<GameController> run_;
  orb::Ref<orb::GameObject> heroine_;
  orb::Ref<orb::GameObject> queen_;
  std::optional<MazeFile> maze_;
  std::optional<AutopilotPlanner> planner_;
  std::optional<AutopilotQueenWatch> watch_;
  bool collectsCoins_ = false;
  std::vector<Waypoint> route_;
  std::size_t next_ = 0;
  std::string planned_;
  double replanAt_ = 0;
  double strikeSince_ = -1;
  double startedAt_ = 0;
  AutopilotResult result_;
};
