/*
 * Measures the walking distance from a moving point to the cells of a maze and lists the cells
 * that come too close. distances() spreads outward from two starting points, the present position
 * and the one expected shortly after, and danger() keeps what lies under the reach.
 */
#include "app/AutopilotQueenWatch.h"

#include <array>
#include <deque>

#include "game/MazeMetrics.h"

std::vector<float> AutopilotQueenWatch::distances(orb::Vec3 position, orb::Vec3 velocity) const {
  const auto cells = static_cast<std::size_t>(maze_.columns() * maze_.rows());
  std::vector<float> metres(cells, -1);
  std::deque<MazeCell> queue;
  auto seed = [&](orb::Vec3 at) {
    const MazeCell cell = maze_.cellAt(at);
    if (!maze_.contains(cell)) {
      return;
    }
    const auto i = static_cast<std::size_t>(cell.row * maze_.columns() + cell.column);
    const float offset = orb::Vec3::distance(at, maze_.centre(cell));
    // Both starting points may fall in one cell; the smaller offset then stands, whichever came
    // first.
    if (metres[i] < 0 || offset < metres[i]) {
      metres[i] = offset;
      queue.push_back(cell);
    }
  };
  seed({position.x, 0, position.z});
  seed(orb::Vec3{position.x, 0, position.z} + orb::Vec3{velocity.x, 0, velocity.z} * kLookAhead);
  constexpr std::array kDirections = {MazeDirection::North, MazeDirection::East,
                                      MazeDirection::South, MazeDirection::West};
  while (!queue.empty()) {
    const MazeCell at = queue.front();
    queue.pop_front();
    const float here = metres[static_cast<std::size_t>(at.row * maze_.columns() + at.column)];
    for (MazeDirection d : kDirections) {
      const MazeCell next = MazeFile::neighbour(at, d);
      if (maze_.side(at, d) != MazeSide::Open || !maze_.contains(next)) {
        continue;
      }
      float& there = metres[static_cast<std::size_t>(next.row * maze_.columns() + next.column)];
      // A cell reached again by a shorter way is lowered and queued again, because the two starts
      // carry different offsets and the first arrival need not be the nearest.
      if (there < 0 || here + maze::kCellSize < there) {
        there = here + maze::kCellSize;
        queue.push_back(next);
      }
    }
  }
  return metres;
}

std::vector<MazeCell> AutopilotQueenWatch::danger(orb::Vec3 position, orb::Vec3 velocity) const {
  const std::vector<float> metres = distances(position, velocity);
  std::vector<MazeCell> cells;
  for (int r = 0; r < maze_.rows(); ++r) {
    for (int c = 0; c < maze_.columns(); ++c) {
      const float m = metres[static_cast<std::size_t>(r * maze_.columns() + c)];
      // Negative means unreachable, so it must not pass as near. With a detection distance of 10
      // the reach is 13: 12.9 is listed, 13 is not.
      if (m >= 0 && m < reach_) {
        cells.push_back({c, r});
      }
    }
  }
  return cells;
}
