#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/MazeFile.h"

// What the autopilot sees of a level at one moment, in maze cells.
struct AutopilotView {
  MazeCell heroine;
  // She is small, or shrinking towards it.
  bool small = false;
  // Pickups still in the maze.
  std::vector<MazeCell> coins;
  std::vector<MazeCell> suitItems;
  std::vector<MazeCell> potions;
  // Cards standing that have not been struck yet; one struck goes down a moment later, so the
  // way through its cell counts as open.
  std::vector<MazeCell> cards;
  // Suit items held, and suits whose one destroyable card is gone: hearts, spades, diamonds,
  // clubs.
  std::array<bool, 4> armed{};
  std::array<bool, 4> spent{};
  // Cells not to step into now (too near the Queen); her own cell may be among them.
  std::vector<MazeCell> avoid;

  // The view at the start of a level.
  static AutopilotView initial(const MazeFile& maze);
};

// Which of the level's goals the route must complete.
struct AutopilotGoals {
  bool coins = false;
  bool cards = false;
};

enum class AutopilotTarget { Coin, SuitItem, Card, Rabbit };

// One leg of a route: walk `path` cell by cell (the cells after the one she stands on); for a
// card, the path ends next to it and she then pushes into `goal`.
struct AutopilotLeg {
  AutopilotTarget target = AutopilotTarget::Rabbit;
  MazeCell goal;
  std::vector<MazeCell> path;
};

// Plans a level over its grid as a careful player would: every coin of a coin level (and none in
// another level, since a stray coin costs a star), each card's suit item before the card, a
// shrink potion before a narrow passage and a grow potion where one is needed, and the rabbit
// last. Legs are chosen nearest first, backing off when an order leads nowhere.
class AutopilotPlanner {
 public:
  AutopilotPlanner(const MazeFile& maze, AutopilotGoals goals) : maze_(maze), goals_(goals) {}

  // The legs from where she stands to the rabbit; nothing when no route gets there.
  std::optional<std::vector<AutopilotLeg>> plan(const AutopilotView& view) const;

  // Whether she may step from `cell` across `direction` at her size: an open side, or a narrow
  // passage while small.
  bool canCross(MazeCell cell, MazeDirection direction, bool small) const;

  // Number of cells walked by a route.
  static int length(const std::vector<AutopilotLeg>& route);

 private:
  class Search;

  const MazeFile& maze_;
  AutopilotGoals goals_;
};
