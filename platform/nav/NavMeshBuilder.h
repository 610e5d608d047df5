#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBox.h"

namespace orb {

class NavMeshData;

// What a surface is built for, and the voxel grid it is built on.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;  // [Limit: >= 0]
  float agentHeight = 2.0f;  // [Limit: > 0]
  float agentClimb = 0.4f;   // [Limit: >= 0]
  // Voxel sizes. 0.2 matches the maze grid (2-unit cells, 0.2-thick walls): with the grid
  // aligned to the walls, each wall is one voxel thick, and a 15x15 maze builds in a few
  // milliseconds. The agent radius is rounded up to whole voxels.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float maxSlopeDegrees = 45.0f;
};

// Builds a navigation mesh from solid boxes: voxelises them, erodes the walkable voxels by the
// agent radius and turns the rest into polygons. Touches no shared state, so several builds may
// run at once on different threads.
class NavMeshBuilder {
 public:
  // Null with `error` set when the boxes give nothing walkable or a step fails.
  static std::unique_ptr<NavMeshData> build(const std::vector<NavMeshBox>& boxes,
                                            const NavMeshBuildSettings& settings,
                                            std::string& error);
};

}  // namespace orb
