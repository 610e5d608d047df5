#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// A maze placed in the scene: its root object and the spots the level run puts the heroine and
// the cat on.
struct MazeInstance {
  orb::GameObject* root = nullptr;  // "Labyrinth<n>", parent of every maze object
  orb::Vec3 playerStart{};          // where the heroine starts (feet on the floor)
  orb::Vec3 catStart{};             // a free cell next to her start
};
