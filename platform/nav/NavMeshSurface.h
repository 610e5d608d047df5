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
//
// A build may also run on a worker thread (`startBuildAll`): the surface then takes the result
// the first time it is asked for its data (by an agent, a query, `built` or `finishBuild`),
// waiting for the worker only if it has not finished. Agents therefore see the same surface at
// the same moment as with a build made at once, and the main thread does other work meanwhile.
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
  // Starts building each surface on a worker thread from Physics::staticBounds() as they stand
  // now (or from `boxes`), and returns at once. A surface that goes while its build runs leaves
  // the worker to finish alone; its result is dropped.
  static void startBuildAll(const std::vector<NavMeshSurface*>& surfaces);
  static void startBuildAll(const std::vector<NavMeshSurface*>& surfaces,
                            std::vector<NavMeshBox> boxes);
  // True while a worker build has not been taken yet.
  bool building() const { return job_ != nullptr; }
  // Waits for a running build and takes its result; true when the surface is built.
  bool finishBuild() const;
  bool built() const { return finishBuild(); }
  // Drops the built surface (and a build still running); agents on it lose their paths.
  void clear();

  // The surface for an agent type among the active ones, or null.
  static NavMeshSurface* forAgentType(int id);
  // Nearest point on the surface within `maxDistance` of p.
  bool samplePosition(Vec3 p, Vec3& onSurface, float maxDistance) const;

  // The built surface shared with the agents walking on it; null when not built.
  const std::shared_ptr<NavMeshData>& data() const {
    finishBuild();
    return data_;
  }

 protected:
  void onDestroy() override;

 private:
  struct Job;

  void adopt(std::shared_ptr<NavMeshData> data, const char* error) const;
  // Forgets a build still running; its worker finishes alone.
  void dropJob();

  int agentTypeId_ = 0;
  float agentRadius_ = 0.5f;
  float agentHeight_ = 2.0f;
  float agentClimb_ = 0.4f;
  // Taken over from a finished build on first use, hence changed by const readers.
  mutable std::shared_ptr<NavMeshData> data_;
  mutable std::unique_ptr<Job> job_;
};

}  // namespace orb
