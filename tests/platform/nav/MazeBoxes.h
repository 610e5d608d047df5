#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/nav/NavMeshBox.h"

namespace orb::test {

// Boxes as the level files lay them out: a floor whose top is at y = 0, and walls standing on it.
inline NavMeshBox floorBox(float x0, float z0, float x1, float z1) {
  return {{(x0 + x1) / 2, -0.1f, (z0 + z1) / 2}, {(x1 - x0) / 2, 0.1f, (z1 - z0) / 2}};
}

inline NavMeshBox wallBox(float x0, float z0, float x1, float z1, float height = 2.5f) {
  return {{(x0 + x1) / 2, height / 2, (z0 + z1) / 2}, {(x1 - x0) / 2, height / 2, (z1 - z0) / 2}};
}

// A perfect maze of `cells` x `cells` square cells of `cellSize` (every cell reachable from
// every other by one way), walls `thickness` thick centred on the grid lines, cell (0, 0) at the
// origin corner. The same seed gives the same maze.
struct Maze {
  int cells = 15;
  float cellSize = 2.0f;
  float thickness = 0.2f;
  std::vector<NavMeshBox> boxes;

  // The centre of cell (i, j) on the floor.
  Vec3 cellCenter(int i, int j) const {
    return {(i + 0.5f) * cellSize, 0.0f, (j + 0.5f) * cellSize};
  }
};

inline Maze makeMaze(int cells = 15, std::uint32_t seed = 7) {
  Maze maze;
  maze.cells = cells;
  const float s = maze.cellSize;
  const float t = maze.thickness / 2;
  // eastWall[i][j]: wall between (i, j) and (i + 1, j); northWall[i][j]: between (i, j), (i, j +
  // 1).
  std::vector<std::vector<bool>> eastWall(cells, std::vector<bool>(cells, true));
  std::vector<std::vector<bool>> northWall(cells, std::vector<bool>(cells, true));
  std::vector<std::vector<bool>> seen(cells, std::vector<bool>(cells, false));
  std::mt19937 random(seed);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0][0] = true;
  while (!stack.empty()) {
    auto [i, j] = stack.back();
    std::vector<std::pair<int, int>> next;
    for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int ni = i + di;
      const int nj = j + dj;
      if (ni >= 0 && nj >= 0 && ni < cells && nj < cells && !seen[ni][nj]) {
        next.emplace_back(ni, nj);
      }
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    auto [ni, nj] = next[random() % next.size()];
    if (ni != i) {
      eastWall[std::min(i, ni)][j] = false;
    } else {
      northWall[i][std::min(j, nj)] = false;
    }
    seen[ni][nj] = true;
    stack.emplace_back(ni, nj);
  }
  const float size = cells * s;
  maze.boxes.push_back(floorBox(-t, -t, size + t, size + t));
  maze.boxes.push_back(wallBox(-t, -t, size + t, t));
  maze.boxes.push_back(wallBox(-t, size - t, size + t, size + t));
  maze.boxes.push_back(wallBox(-t, -t, t, size + t));
  maze.boxes.push_back(wallBox(size - t, -t, size + t, size + t));
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      if (i + 1 < cells && eastWall[i][j]) {
        const float x = (i + 1) * s;
        maze.boxes.push_back(wallBox(x - t, j * s - t, x + t, (j + 1) * s + t));
      }
      if (j + 1 < cells && northWall[i][j]) {
        const float z = (j + 1) * s;
        maze.boxes.push_back(wallBox(i * s - t, z - t, (i + 1) * s + t, z + t));
      }
    }
  }
  return maze;
}

}  // namespace orb::test
