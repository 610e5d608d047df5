#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/platform/nav/MazeBoxes.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// A 10 x 10 floor (top at y = 0) and the walls a test stands on it.
inline std::vector<NavMeshBox> floorWith(std::vector<NavMeshBox> walls) {
  walls.insert(walls.begin(), floorBox(0, 0, 10, 10));
  return walls;
}

// Shortest distance in the ground plane between segment ab and box b (0 when they meet).
inline float segmentToBox(Vec3 a, Vec3 b, const NavMeshBox& box) {
  float best = 1e9f;
  constexpr int kSamples = 200;
  for (int i = 0; i <= kSamples; ++i) {
    const Vec3 p = Vec3::lerp(a, b, static_cast<float>(i) / kSamples);
    const float dx = std::max(std::abs(p.x - box.center.x) - box.extents.x, 0.0f);
    const float dz = std::max(std::abs(p.z - box.center.z) - box.extents.z, 0.0f);
    best = std::min(best, std::hypot(dx, dz));
  }
  return best;
}

inline float yawOf(const GameObject& go) {
  return go.transform().rotation().yawDegrees();
}

class NavTest : public ::testing::Test {
 protected:
  NavMeshSurface* makeSurface(int type, float radius, const std::vector<NavMeshBox>& boxes) {
    auto* surface =
        GameObject::create("Surface" + std::to_string(type))->addComponent<NavMeshSurface>();
    surface->setAgentTypeId(type);
    surface->setAgentRadius(radius);
    EXPECT_TRUE(surface->buildFromBoxes(boxes));
    return surface;
  }

  NavMeshAgent* makeAgent(int type, Vec3 at) {
    GameObject* go = GameObject::create("Agent");
    go->transform().setPosition(at);
    auto* agent = go->addComponent<NavMeshAgent>();
    agent->setAgentTypeId(type);
    return agent;
  }

  // Runs frames until the agent has stood still for a few frames, or `limit` seconds passed.
  void walkUntilStopped(NavMeshAgent& agent, double limit = 20) {
    int still = 0;
    for (double t = 0; t < limit && still < 5; t += TestHost::kFrame) {
      const Vec3 before = agent.transform().position();
      host.step();
      still = Vec3::distance(before, agent.transform().position()) < 1e-6f ? still + 1 : 0;
    }
  }

  TestHost host;
};

}  // namespace orb::test
