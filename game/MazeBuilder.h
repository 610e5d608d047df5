#pragma once

#include <string>
#include <vector>

#include "game/MazeFile.h"
#include "game/MazeInstance.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
class MeshRenderer;
class NavMeshAgent;
}  // namespace orb

// Turns a read maze into scene objects under one root: the floor and the walls (static boxes,
// which the navigation surfaces are built from, faded by the root's `HedgeFade` while they hide
// the heroine from the follow camera), one tagged object per cell item with the
// colliders and components that the game's components expect, and the Queen with her patrol
// points. Objects are made in reading order, so the first object of a tag is the first one in
// the file. Whatever the player sees (floor, walls, pickups, cards, the rabbit and the Queen) has
// a mesh covering its collider; the warning markers and patrol points have none.
//
// A suit item is one object: the trigger the heroine picks up is also the object that the
// player contacts remember for its tag (the first active one when she is created) and show on
// its pickup. The maze makes no second object with a suit tag, since any such object would be
// visible from the start and, with a trigger, picked up as well.
class MazeBuilder {
 public:
  explicit MazeBuilder(const MazeFile& maze) : maze_(maze) {}

  // Builds the maze under a new root object named `rootName`.
  MazeInstance build(const std::string& rootName) const;

 private:
  void buildFloor(orb::GameObject& root) const;
  void buildWalls(orb::GameObject& root) const;
  void buildItems(orb::GameObject& root) const;
  void buildItem(orb::GameObject& root, MazeCell cell, MazeItem item) const;
  void buildCard(orb::GameObject& card, MazeItem item, MazeCell cell) const;
  void buildQueen(orb::GameObject& root, MazeCell cell,
                  std::vector<orb::Ref<orb::GameObject>> points) const;
  void buildQueenAlert(orb::GameObject& queen, orb::NavMeshAgent& agent,
                       orb::MeshRenderer& body) const;

  const MazeFile& maze_;
};
