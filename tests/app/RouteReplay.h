/*
 * Replays an autopilot route cell by cell and reports the first broken rule as text. For each leg,
 * fault() passes the cells of the path through step(), then lets arrive() judge where the leg
 * ended, and after the last leg finish() checks the goals. Position, size, suits and pickups live
 * in members and carry over from leg to leg, so one object replays one route. The counters are
 * meant to be read after fault().
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutopilotPlanner.h"
#include "game/MazeFile.h"
#include "game/MazeLegend.h"

// Walks a planned route over the grid by the game's rules, independently of the planner, and
// says what is wrong with it: empty when every step is legal and the level ends won with
// everything collected that the goals ask for.
class RouteReplay {
 public:
  // The maze and the view are kept by reference and must outlive this object. The walk starts from
  // the view's cell and size, so a route planned in the middle of a level can be replayed too.
  RouteReplay(const MazeFile& maze, AutopilotGoals goals, const AutopilotView& view)
      : maze_(maze), goals_(goals), view_(view), at_(view.heroine), small_(view.small) {}

  // Nothing is reset here: a second call would go on from where the first one stopped.
  std::string fault(const std::vector<AutopilotLeg>& route) {
    for (std::size_t i = 0; i < route.size(); ++i) {
      // Only the end of the last leg may be the rabbit's cell; step() refuses it anywhere else.
      const bool last = i + 1 == route.size();
      for (MazeCell cell : route[i].path) {
        if (std::string f = step(cell, last && cell == route[i].path.back()); !f.empty()) {
          return "leg " + std::to_string(i) + ": " + f;
        }
      }
      if (std::string f = arrive(route[i]); !f.empty()) {
        return "leg " + std::to_string(i) + ": " + f;
      }
    }
    return finish(route);
  }

  int coinsTaken() const { return coinsTaken_; }
  int cardsTouched() const { return static_cast<int>(touched_.size()); }
  int potionsDrunk() const { return potionsDrunk_; }
  int narrowCrossings() const { return narrowCrossings_; }

 private:
  static bool has(const std::vector<MazeCell>& cells, MazeCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  }

  std::string where(MazeCell cell) const {
    return "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
  }

  // Checks one move and makes it only if it is legal: at_ and the pickups change after the last
  // check, so a fault is worded from the cell before the move.
  std::string step(MazeCell cell, bool lastStep) {
    std::optional<MazeDirection> towards;
    for (MazeDirection d :
         {MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West}) {
      if (MazeFile::neighbour(at_, d) == cell) {
        towards = d;
      }
    }
    // A path lists the cells after the current one. Repeating the current cell, skipping one or
    // moving diagonally finds no direction and ends here.
    if (!towards) {
      return where(cell) + " is not next to " + where(at_);
    }
    // The size that counts is the one before the move. A shrinking potion just behind a narrow
    // passage does not help to get through it.
    const MazeSide side = maze_.side(at_, *towards);
    if (side == MazeSide::Wall || (side == MazeSide::Narrow && !small_)) {
      return "crosses a " + std::string(side == MazeSide::Wall ? "wall" : "narrow passage") +
             " from " + where(at_) + " to " + where(cell) + (small_ ? " small" : " at full size");
    }
    narrowCrossings_ += side == MazeSide::Narrow ? 1 : 0;
    // A card blocks its cell until arrive() has marked it as touched; after that the route may
    // walk through.
    if (has(view_.cards, cell) && !has(touched_, cell)) {
      return "walks into the card at " + where(cell);
    }
    if (cell == maze_.rabbit() && !lastStep) {
      return "touches the rabbit at " + where(cell) + " before the end";
    }
    if (has(view_.avoid, cell)) {
      return "enters the avoided cell " + where(cell);
    }
    at_ = cell;
    pickUp(cell);
    return {};
  }

  // Coins count once, however often their cell is crossed, and taking a suit item again changes
  // nothing.
  void pickUp(MazeCell cell) {
    if (has(view_.coins, cell) && !has(taken_, cell)) {
      taken_.push_back(cell);
      ++coinsTaken_;
    }
    if (has(view_.suitItems, cell)) {
      armed_[static_cast<std::size_t>(MazeLegend::suit(maze_.item(cell)))] = true;
    }
    if (has(view_.potions, cell) && !has(drunk_, cell)) {
      const MazeItem kind = maze_.item(cell);
      // A potion is used up only when it changes the size. At full size a Grow potion stays where
      // it is and can still be drunk on a later visit, once small.
      if ((kind == MazeItem::Shrink && !small_) || (kind == MazeItem::Grow && small_)) {
        small_ = kind == MazeItem::Shrink;
        drunk_.push_back(cell);
        ++potionsDrunk_;
      }
    }
  }

  // A leg to a card ends beside it, any other leg on its goal. A card needs its suit held, from
  // this walk or from before it, and each suit pays for one card: the first sets spent_, so a
  // second of that suit is refused.
  std::string arrive(const AutopilotLeg& leg) {
    if (leg.target != AutopilotTarget::Card) {
      return leg.goal == at_ ? std::string() : "ends at " + where(at_) + ", not " + where(leg.goal);
    }
    const int suit = MazeLegend::suit(maze_.item(leg.goal));
    if (!armed_[static_cast<std::size_t>(suit)] && !view_.armed[static_cast<std::size_t>(suit)]) {
      return "touches the card at " + where(leg.goal) + " before holding its suit";
    }
    if (spent_[static_cast<std::size_t>(suit)] || view_.spent[static_cast<std::size_t>(suit)]) {
      return "touches a second card of one suit at " + where(leg.goal) + ", which stays";
    }
    for (MazeDirection d :
         {MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West}) {
      // The card must be next to the cell where the path stopped, across an open side. A narrow
      // side does not do, even when small. The position stays where it is.
      if (MazeFile::neighbour(at_, d) == leg.goal && maze_.side(at_, d) == MazeSide::Open) {
        spent_[static_cast<std::size_t>(suit)] = true;
        touched_.push_back(leg.goal);
        return {};
      }
    }
    return "cannot reach the card at " + where(leg.goal) + " from " + where(at_);
  }

  std::string finish(const std::vector<AutopilotLeg>& route) const {
    // The test for an empty route comes first because back() needs an element.
    if (route.empty() || route.back().target != AutopilotTarget::Rabbit ||
        !(at_ == maze_.rabbit())) {
      return "does not end on the rabbit";
    }
    if (goals_.coins && coinsTaken_ != static_cast<int>(view_.coins.size())) {
      return "takes " + std::to_string(coinsTaken_) + " of " + std::to_string(view_.coins.size()) +
             " coins";
    }
    if (!goals_.coins && coinsTaken_ > 0) {
      return "takes a coin in a level without the coin goal";
    }
    // Without the card goal, touched cards are no fault, whereas coins taken without the coin goal
    // are.
    if (goals_.cards && touched_.size() != view_.cards.size()) {
      return "touches " + std::to_string(touched_.size()) + " of " +
             std::to_string(view_.cards.size()) + " cards";
    }
    return {};
  }

  const MazeFile& maze_;
  AutopilotGoals goals_;
  const AutopilotView& view_;
  MazeCell at_;
  bool small_;
  // These two hold only what this walk gained and used. What came before it is in view_.armed and
  // view_.spent, so arrive() asks both.
  std::array<bool, 4> armed_{};
  std::array<bool, 4> spent_{};
  std::vector<MazeCell> taken_;
  std::vector<MazeCell> drunk_;
  std::vector<MazeCell> touched_;
  int coinsTaken_ = 0;
  int potionsDrunk_ = 0;
  int narrowCrossings_ = 0;
};
