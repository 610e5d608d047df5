#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshBox.h"

namespace orb {

class NavMeshData;

// A walkable surface for one kind of agent (its radius, height and climb), built at run time
// from the scene's static colliders. Agents find it by agent type. Queries run on the main
// thread.
class NavMeshSurface : public Behaviour {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Agents use the surface with their id.
  int agentTypeId() const { return agentTypeId_; }
  void setAgentTypeId(int id) { agentTypeId_ = id; }
  float agentRadius() const { return agentRadius_; }
  void setAgentRadius(float r) { agentRadius_ = r; }  // [Limit: >= 0] default 0.5
  float agentHeight() const { return agentHeight_; }
  void setAgentHeight(float h) { agentHeight_ = h; }  // [Limit: > 0] default 2
  float agentClimb() const { return agentClimb_; }
  void setAgentClimb(float c) { agentClimb_ = c; }  // [Limit: >= 0] default 0.4

  // Builds from Physics::staticBounds() now; false (and a log line) when nothing walkable.
  bool buildNavMesh();
  // Builds from the given boxes instead of the physics world.
  bool buildFromBoxes(const std::vector<NavMeshBox>& boxes);
  // Builds several surfaces at once on separate threads (the level run builds the Queen's and
  // the cat's together); true when all built.
  static bool buildAll(const std::vector<NavMeshSurface*>& surfaces);
  static bool buildAll(const std::vector<NavMeshSurface*>& surfaces,
                       const std::vector<NavMeshBox>& boxes);
  bool built() const { return data_ != nullptr; }
  // Drops the built surface; agents on it lose their paths.
  void clear();

  // The surface for an agent type among the active ones, or null.
  static NavMeshSurface* forAgentType(int id);
  // Nearest point on the surface within `maxDistance` of p.
  bool samplePosition(Vec3 p, Vec3& onSurface, float maxDistance) const;

  // The built surface shared with the agents walking on it; null when not built.
  const std::shared_ptr<NavMeshData>& data() const { return data_; }

 protected:
  void onDestroy() override;

 private:
  void adopt(std::shared_ptr<NavMeshData> data, const char* error);

  int agentTypeId_ = 0;
  float agentRadius_ = 0.5f;
  float agentHeight_ = 2.0f;
  float agentClimb_ = 0.4f;
  std::shared_ptr<NavMeshData> data_;
};

}  // namespace orb
