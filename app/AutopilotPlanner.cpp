#include "app/AutopilotPlanner.h"

#include <algorithm>
#include <deque>

#include "game/MazeLegend.h"

namespace {

constexpr std::array kDirections = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                    MazeDirection::West};
// More potions than this are left out of the search (a level needs far fewer).
constexpr std::size_t kMaxPotions = 6;
// Orders tried per leg, nearest first, and legs tried in all before giving up. Each leg searches
// the whole grid, so a large maze gets fewer legs: a plan that fails (the Queen in the way) costs
// about as much in any maze, and the autopilot plans again many times a second.
constexpr std::size_t kBranches = 4;
constexpr int kBudget = 5000;
constexpr std::size_t kNodeBudget = 2'000'000;

bool holds(const std::vector<MazeCell>& cells, MazeCell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

AutopilotView AutopilotView::initial(const MazeFile& maze) {
  AutopilotView view;
  view.heroine = maze.start();
  for (int r = 0; r < maze.rows(); ++r) {
    for (int c = 0; c < maze.columns(); ++c) {
      const MazeCell cell{c, r};
      const MazeItem item = maze.item(cell);
      if (item == MazeItem::Coin) {
        view.coins.push_back(cell);
      } else if (MazeLegend::isSuitItem(item)) {
        view.suitItems.push_back(cell);
      } else if (MazeLegend::isCard(item)) {
        view.cards.push_back(cell);
      } else if (item == MazeItem::Shrink || item == MazeItem::Grow) {
        view.potions.push_back(cell);
      }
    }
  }
  return view;
}

// One planning run: a depth-first search over the order of the legs, each leg found by a
// breadth-first search over (cell, size, potions drunk).
class AutopilotPlanner::Search {
 public:
  Search(const AutopilotPlanner& planner, const AutopilotView& view)
      : planner_(planner), maze_(planner.maze_), view_(view) {
    potions_ = std::min(view.potions.size(), kMaxPotions);
    nodes_ = static_cast<std::size_t>(maze_.columns() * maze_.rows()) * 2 << potions_;
    budget_ = static_cast<int>(std::clamp<std::size_t>(kNodeBudget / nodes_, kBranches, kBudget));
  }

  std::optional<std::vector<AutopilotLeg>> run() {
    Progress progress{std::vector<bool>(view_.coins.size()),
                      std::vector<bool>(view_.suitItems.size()),
                      std::vector<bool>(view_.cards.size()), view_.armed, view_.spent};
    std::vector<AutopilotLeg> legs;
    if (explore({view_.heroine, view_.small, 0}, std::move(progress), legs)) {
      return legs;
    }
    return std::nullopt;
  }

 private:
  struct Node {
    MazeCell cell;
    bool small = false;
    unsigned used = 0;  // bit i: potion i drunk
  };
  struct Progress {
    std::vector<bool> coins;
    std::vector<bool> items;
    std::vector<bool> cards;
    std::array<bool, 4> armed;
    std::array<bool, 4> spent;
  };
  struct Candidate {
    int distance;
    AutopilotTarget target;
    std::size_t index;  // in the view's list of its kind
    MazeCell goal;
    std::size_t node;
  };

  std::size_t indexOf(const Node& n) const {
    const auto cell = static_cast<std::size_t>(n.cell.row * maze_.columns() + n.cell.column);
    return ((cell * 2 + (n.small ? 1 : 0)) << potions_) | n.used;
  }

  Node nodeAt(std::size_t index) const {
    const unsigned used = static_cast<unsigned>(index & ((std::size_t{1} << potions_) - 1));
    const std::size_t rest = index >> potions_;
    const auto cell = static_cast<int>(rest / 2);
    return {{cell % maze_.columns(), cell / maze_.columns()}, rest % 2 == 1, used};
  }

  bool blocked(MazeCell cell, const Progress& p) const {
    if (cell == view_.heroine) {
      return false;
    }
    for (std::size_t i = 0; i < view_.cards.size(); ++i) {
      if (view_.cards[i] == cell && !p.cards[i]) {
        return true;
      }
    }
    return holds(view_.avoid, cell) || (!planner_.goals_.coins && holds(view_.coins, cell));
  }

  // Stepping into a potion's cell drinks it when it changes her size.
  Node enter(Node from, MazeCell cell) const {
    Node next{cell, from.small, from.used};
    for (std::size_t i = 0; i < potions_; ++i) {
      const unsigned bit = 1u << i;
      if (view_.potions[i] == cell && (from.used & bit) == 0) {
        const MazeItem kind = maze_.item(cell);
        if ((kind == MazeItem::Shrink && !from.small) || (kind == MazeItem::Grow && from.small)) {
          next.small = kind == MazeItem::Shrink;
          next.used |= bit;
        }
      }
    }
    return next;
  }

  // Distances (in cells) and parents of every node reachable from `from`. The rabbit's cell is
  // reached but never walked through: touching it ends the level.
  void reach(const Node& from, const Progress& p, std::vector<int>& distance,
             std::vector<std::size_t>& parent) const {
    distance.assign(nodes_, -1);
    parent.assign(nodes_, nodes_);
    std::deque<std::size_t> queue{indexOf(from)};
    distance[queue.front()] = 0;
    while (!queue.empty()) {
      const std::size_t at = queue.front();
      queue.pop_front();
      const Node node = nodeAt(at);
      if (node.cell == maze_.rabbit() && !(node.cell == view_.heroine)) {
        continue;
      }
      for (MazeDirection d : kDirections) {
        const MazeCell cell = MazeFile::neighbour(node.cell, d);
        if (!planner_.canCross(node.cell, d, node.small) || !maze_.contains(cell) ||
            blocked(cell, p)) {
          continue;
        }
        const std::size_t next = indexOf(enter(node, cell));
        if (distance[next] < 0) {
          distance[next] = distance[at] + 1;
          parent[next] = at;
          queue.push_back(next);
        }
      }
    }
  }

  std::vector<MazeCell> pathTo(const std::vector<std::size_t>& parent, std::size_t node) const {
    std::vector<MazeCell> path;
    for (std::size_t at = node; parent[at] != nodes_; at = parent[at]) {
      path.push_back(nodeAt(at).cell);
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

  // Every way of arriving on `stand` (one per size, the nearest), as candidates for a leg; false
  // when she cannot get there at all.
  bool addArrivals(std::vector<Candidate>& out, const std::vector<int>& distance,
                   AutopilotTarget target, std::size_t index, MazeCell goal, MazeCell stand) const {
    bool any = false;
    for (bool small : {false, true}) {
      std::optional<Candidate> best;
      for (unsigned used = 0; used < (1u << potions_); ++used) {
        const std::size_t node = indexOf({stand, small, used});
        if (distance[node] >= 0 && (!best || distance[node] < best->distance)) {
          best = Candidate{distance[node], target, index, goal, node};
        }
      }
      if (best) {
        out.push_back(*best);
        any = true;
      }
    }
    return any;
  }

  // The legs she could walk next, nearest first. None when some goal can no longer be reached
  // from here (a grow potion has shut her out, say): that order leads nowhere.
  std::vector<Candidate> candidates(const Progress& p, const std::vector<int>& distance) const {
    std::vector<Candidate> out;
    bool pending = false;
    bool cardsPending = false;
    bool stranded = false;
    for (std::size_t i = 0; planner_.goals_.coins && i < view_.coins.size(); ++i) {
      if (!p.coins[i]) {
        pending = true;
        stranded |=
            !addArrivals(out, distance, AutopilotTarget::Coin, i, view_.coins[i], view_.coins[i]);
      }
    }
    for (std::size_t i = 0; planner_.goals_.cards && i < view_.cards.size(); ++i) {
      if (!p.cards[i]) {
        pending = cardsPending = true;
        stranded |= !addCard(out, p, distance, i);
      }
    }
    const std::size_t before = out.size();
    const bool rabbit =
        addArrivals(out, distance, AutopilotTarget::Rabbit, 0, maze_.rabbit(), maze_.rabbit());
    if (pending) {
      out.resize(before);  // the rabbit ends the level: last
    }
    // A card still standing may be all that stands between her and the rabbit.
    if (stranded || (!rabbit && !cardsPending)) {
      return {};
    }
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    return out;
  }

  // The card's leg, or its suit item's leg while the suit is not held; false when neither can be
  // walked.
  bool addCard(std::vector<Candidate>& out, const Progress& p, const std::vector<int>& distance,
               std::size_t i) const {
    const MazeCell card = view_.cards[i];
    const auto suit = static_cast<std::size_t>(MazeLegend::suit(maze_.item(card)));
    if (p.spent[suit]) {
      return false;  // only the first card of a suit can be destroyed
    }
    if (!p.armed[suit]) {
      return addItemsOf(out, p, distance, suit);
    }
    bool any = false;
    for (MazeDirection d : kDirections) {
      const MazeCell stand = MazeFile::neighbour(card, d);
      if (maze_.side(card, d) == MazeSide::Open && maze_.contains(stand)) {
        any |= addArrivals(out, distance, AutopilotTarget::Card, i, card, stand);
      }
    }
    return any;
  }

  bool addItemsOf(std::vector<Candidate>& out, const Progress& p, const std::vector<int>& distance,
                  std::size_t suit) const {
    bool any = false;
    for (std::size_t k = 0; k < view_.suitItems.size(); ++k) {
      const MazeCell item = view_.suitItems[k];
      if (p.items[k] || static_cast<std::size_t>(MazeLegend::suit(maze_.item(item))) != suit) {
        continue;
      }
      const bool listed = std::any_of(out.begin(), out.end(), [&](const Candidate& c) {
        return c.target == AutopilotTarget::SuitItem && c.index == k;
      });
      any |= listed || addArrivals(out, distance, AutopilotTarget::SuitItem, k, item, item);
    }
    return any;
  }

  // What walking a leg picks up on the way, besides its own target.
  void walk(Progress& p, const std::vector<MazeCell>& path) const {
    for (MazeCell cell : path) {
      for (std::size_t i = 0; i < view_.coins.size(); ++i) {
        p.coins[i] = p.coins[i] || view_.coins[i] == cell;
      }
      for (std::size_t k = 0; k < view_.suitItems.size(); ++k) {
        if (view_.suitItems[k] == cell) {
          p.items[k] = true;
          p.armed[static_cast<std::size_t>(MazeLegend::suit(maze_.item(cell)))] = true;
        }
      }
    }
  }

  bool explore(const Node& at, Progress progress, std::vector<AutopilotLeg>& legs) {
    if (--budget_ < 0) {
      return false;
    }
    std::vector<int> distance;
    std::vector<std::size_t> parent;
    reach(at, progress, distance, parent);
    const std::vector<Candidate> options = candidates(progress, distance);
    for (std::size_t i = 0; i < options.size() && i < kBranches; ++i) {
      const Candidate& option = options[i];
      Progress next = progress;
      AutopilotLeg leg{option.target, option.goal, pathTo(parent, option.node)};
      walk(next, leg.path);
      walk(next, {option.goal});  // a target under her feet has an empty path
      if (option.target == AutopilotTarget::Card) {
        next.cards[option.index] = true;
        next.spent[static_cast<std::size_t>(MazeLegend::suit(maze_.item(option.goal)))] = true;
      }
      legs.push_back(std::move(leg));
      if (option.target == AutopilotTarget::Rabbit || explore(nodeAt(option.node), next, legs)) {
        return true;
      }
      legs.pop_back();
    }
    return false;
  }

  const AutopilotPlanner& planner_;
  const MazeFile& maze_;
  const AutopilotView& view_;
  std::size_t potions_ = 0;
  std::size_t nodes_ = 0;
  int budget_ = kBudget;
};

std::optional<std::vector<AutopilotLeg>> AutopilotPlanner::plan(const AutopilotView& view) const {
  return Search(*this, view).run();
}

bool AutopilotPlanner::canCross(MazeCell cell, MazeDirection direction, bool small) const {
  const MazeSide side = maze_.side(cell, direction);
  return side == MazeSide::Open || (side == MazeSide::Narrow && small);
}

int AutopilotPlanner::length(const std::vector<AutopilotLeg>& route) {
  int cells = 0;
  for (const AutopilotLeg& leg : route) {
    cells += static_cast<int>(leg.path.size());
  }
  return cells;
}
