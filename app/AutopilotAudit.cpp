/*
 * Flags the cells of a maze that would cost a star or can't be reached, without playing the level.
 * check() first builds a FilePlaces, which turns cells into positions in the maze text, and a
 * Reach, which floods the grid from the start and keeps the result. It then goes over the grid
 * once, testing each remaining item against the goals and the flooded cells, and over the cards a
 * second time once the suits of all items are known. Suit numbers from MazeLegend::suit() index
 * the tables throughout, so their order has to agree with it.
 */
#include "app/AutopilotAudit.h"

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

#include "game/MazeLegend.h"

namespace {

constexpr std::array kDirections = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                    MazeDirection::West};
// Both tables are indexed by MazeLegend::suit(), in the same order as the items in
// Reach::suitItem(); reordering one alone would put the wrong suit in the messages.
constexpr std::array<const char*, 4> kSuitNames = {"hearts", "spades", "diamonds", "clubs"};
constexpr std::array<char, 4> kSuitSymbols = {'h', 's', 'd', 'c'};

// Where each cell is drawn in the maze file, 1-based: the grid starts at its first line that
// begins with '+', and a cell sits on every second line and column of it.
class FilePlaces {
 public:
  explicit FilePlaces(std::string_view text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
      const std::size_t end = text.find('\n', at);
      const std::string_view row = text.substr(at, end - at);
      if (const std::size_t first = row.find_first_not_of(" \t");
          first != std::string_view::npos && row[first] == '+') {
        gridLine_ = line;
        return;
      }
      at = end == std::string_view::npos ? text.size() : end + 1;
    }
  }

  int line(MazeCell cell) const { return gridLine_ + 2 * cell.row + 1; }
  static int column(MazeCell cell) { return 2 * cell.column + 2; }

 private:
  int gridLine_ = 1;
};

// The cells she can stand on, at either size, from her start: potions change her size where
// they stand, narrow passages let her through while small, the rabbit ends the walk, and a card
// stands in the way until its suit's item is in reach.
class Reach {
 public:
  // Floods the maze again until no new suit item turns up, because an item may lie behind another
  // suit's card. If the first walk finds the hearts item, the second passes hearts cards and may
  // find the spades item, and so on. Suits are only ever added, so there are at most five walks.
  // The maze is held by reference and must outlive this object.
  explicit Reach(const MazeFile& maze)
      : maze_(maze), reached_(static_cast<std::size_t>(maze.columns() * maze.rows()) * 2) {
    std::array<bool, 4> armed{};
    for (bool grew = true; grew;) {
      walk(armed);
      grew = false;
      for (std::size_t s = 0; s < armed.size(); ++s) {
        // One reached item of the suit is enough to open its cards for the next walk.
        const bool now = anyReached(suitItem(s));
        grew = grew || (now && !armed[s]);
        armed[s] = armed[s] || now;
      }
    }
  }

  bool stands(MazeCell cell) const { return at(cell, false) || at(cell, true); }

  // A card is reached from a cell beside it, across an open side.
  bool touches(MazeCell card) const {
    for (MazeDirection d : kDirections) {
      if (maze_.side(card, d) == MazeSide::Open && stands(MazeFile::neighbour(card, d))) {
        return true;
      }
    }
    return false;
  }

 private:
  static MazeItem suitItem(std::size_t suit) {
    constexpr std::array kItems = {MazeItem::ItemCor, MazeItem::ItemPica, MazeItem::ItemRomb,
                                   MazeItem::ItemTreb};
    return kItems[suit];
  }

  bool anyReached(MazeItem item) const {
    for (MazeCell cell : maze_.cellsWith(item)) {
      if (stands(cell)) {
        return true;
      }
    }
    return false;
  }

  // Two slots per cell, big then small. In a maze 5 columns wide, column 3 of row 2 has slots 26
  // and 27.
  std::size_t index(MazeCell cell, bool small) const {
    return static_cast<std::size_t>(cell.row * maze_.columns() + cell.column) * 2 + (small ? 1 : 0);
  }
  // The bounds test comes first, so a neighbour outside the grid counts as not reached instead of
  // indexing past the slots.
  bool at(MazeCell cell, bool small) const {
    return maze_.contains(cell) && reached_[index(cell, small)];
  }

  // Breadth-first over pairs of cell and size. It starts from nothing each time, so the slots hold
  // the result of the last walk, the one with the most suits armed.
  void walk(const std::array<bool, 4>& armed) {
    std::fill(reached_.begin(), reached_.end(), false);
    std::deque<std::pair<MazeCell, bool>> queue;
    // Marking a pair as it is queued keeps it from being queued twice, which also ends the walk
    // when potions lead back and forth between sizes.
    auto visit = [&](MazeCell cell, bool small) {
      if (!reached_[index(cell, small)]) {
        reached_[index(cell, small)] = true;
        queue.emplace_back(cell, small);
      }
    };
    visit(maze_.start(), false);
    while (!queue.empty()) {
      const auto [cell, small] = queue.front();
      queue.pop_front();
      const MazeItem item = maze_.item(cell);
      // A potion adds the other size and keeps the one she came with, so the walk goes on from
      // here at both. It isn't used up either.
      if (item == MazeItem::Shrink || item == MazeItem::Grow) {
        visit(cell, item == MazeItem::Shrink);
      }
      // The rabbit's cell is already marked, so it counts as reached, but nothing is entered from
      // it.
      if (cell == maze_.rabbit()) {
        continue;
      }
      for (MazeDirection d : kDirections) {
        const MazeCell next = MazeFile::neighbour(cell, d);
        const MazeSide side = maze_.side(cell, d);
        const MazeItem there = maze_.item(next);
        const bool shut =
            MazeLegend::isCard(there) && !armed[static_cast<std::size_t>(MazeLegend::suit(there))];
        if ((side == MazeSide::Open || (side == MazeSide::Narrow && small)) && !shut) {
          visit(next, small);
        }
      }
    }
  }

  const MazeFile& maze_;
  std::vector<bool> reached_;
};

std::string nameOf(MazeItem item) {
  switch (item) {
    case MazeItem::Rabbit:
      return "the rabbit 'R'";
    case MazeItem::Coin:
      return "the coin 'o'";
    case MazeItem::Shrink:
      return "the shrink potion 'v'";
    case MazeItem::Grow:
      return "the grow potion '^'";
    case MazeItem::CatToken:
      return "the cat token 'k'";
    default:
      break;
  }
  // The suit indexes the tables only after the item has proved to be a card or a suit item.
  const auto suit = static_cast<std::size_t>(MazeLegend::suit(item));
  if (MazeLegend::isCard(item)) {
    return std::string("the card of ") + kSuitNames[suit];
  }
  if (MazeLegend::isSuitItem(item)) {
    return std::string("the ") + kSuitNames[suit] + " item '" + kSuitSymbols[suit] + "'";
  }
  return "the warning marker";
}

}  // namespace

// Faults come out row by row, followed by those for cards without an item. One cell can have
// several, such as a card in a level without the card goal that is also out of reach.
std::vector<MazeError> AutopilotAudit::check(const MazeFile& maze, std::string_view text,
                                             const std::string& source, AutopilotGoals goals) {
  const FilePlaces places(text);
  std::vector<MazeError> faults;
  auto fault = [&](MazeCell cell, std::string message) {
    faults.push_back({source, places.line(cell), FilePlaces::column(cell), std::move(message)});
  };
  const Reach reach(maze);
  std::array<int, 4> cards{};
  std::array<bool, 4> items{};
  for (int r = 0; r < maze.rows(); ++r) {
    for (int c = 0; c < maze.columns(); ++c) {
      const MazeCell cell{c, r};
      const MazeItem item = maze.item(cell);
      if (item == MazeItem::Empty || item == MazeItem::Start || item == MazeItem::Queen ||
          item == MazeItem::PatrolPoint) {
        continue;
      }
      const bool card = MazeLegend::isCard(item);
      // The goal tests come first, so cards are counted per suit only when the level has the card
      // goal. The count is read before it is raised: the first hearts card sees 0 and passes, the
      // second sees 1 and is reported.
      if (item == MazeItem::Coin && !goals.coins) {
        fault(cell, "a coin in a level without the COINS goal: picking it up costs a star");
      } else if (card && !goals.cards) {
        fault(cell, "a card in a level without the CARDS goal: breaking it costs a star");
      } else if (card && cards[static_cast<std::size_t>(MazeLegend::suit(item))]++ > 0) {
        fault(cell, std::string("a second card of ") +
                        kSuitNames[static_cast<std::size_t>(MazeLegend::suit(item))] +
                        ": only the first card of a suit can be broken");
      }
      if (MazeLegend::isSuitItem(item)) {
        items[static_cast<std::size_t>(MazeLegend::suit(item))] = true;
      }
      // A card is tested from the cells beside it, since its own cell stays shut until its suit is
      // armed; everything else must be stood on.
      if (!(card ? reach.touches(cell) : reach.stands(cell))) {
        fault(cell, nameOf(item) + " cannot be reached from the start '@'");
      }
    }
  }
  // Has to wait for the full pass, as an item may come after its card in the grid. Only the item's
  // presence counts here; one that is out of reach has its own fault above. Each card of the suit
  // is reported, whatever the goals.
  for (MazeItem card :
       {MazeItem::CardCor, MazeItem::CardPica, MazeItem::CardRomb, MazeItem::CardTreb}) {
    const auto suit = static_cast<std::size_t>(MazeLegend::suit(card));
    for (MazeCell cell : maze.cellsWith(card)) {
      if (!items[suit]) {
        fault(cell, nameOf(card) + " has no " + kSuitNames[suit] + " item '" + kSuitSymbols[suit] +
                        "' in the maze to break it with");
      }
    }
  }
  return faults;
}
