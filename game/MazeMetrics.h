#pragma once

#include "platform/core/Math.h"

// Sizes of a built maze, in metres. A cell is a square of kCellSize; walls stand on the cell
// borders, kWallThickness thick, so a corridor is kCellSize - kWallThickness wide. The floor's top
// is at y = 0 and the maze is centred on the world origin.
//
// A narrow passage is a wall with a gap of kNarrowGap in its middle. The heroine's capsule has a
// radius of kHeroineRadius at scale 1: at her small scale (0.5) she is 0.3 wide and slips
// through; at her normal scale (1.4) she is 0.84 wide and stops at it. A navigation surface for
// an agent radius above half the gap (the Queen's is kQueenRadius) is eroded shut there.
namespace maze {

constexpr float kCellSize = 2.0f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallHeight = 2.5f;
constexpr float kFloorThickness = 0.2f;
constexpr float kNarrowGap = 0.6f;

// The heroine's capsule at scale 1 (the game scene builds her).
constexpr float kHeroineRadius = 0.3f;
constexpr float kHeroineHeight = 1.6f;

constexpr float kQueenRadius = 0.4f;
constexpr float kQueenHeight = 1.8f;

static_assert(2 * kHeroineRadius * 0.5f < kNarrowGap, "the small heroine must pass a gap");
static_assert(2 * kHeroineRadius * 1.4f > kNarrowGap, "the normal heroine must not pass a gap");
static_assert(kQueenRadius > kNarrowGap / 2, "the Queen's surface must close the gaps");

}  // namespace maze
