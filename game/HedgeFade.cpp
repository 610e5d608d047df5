/*
 * Each frame draws one line from the camera to the heroine, tests it against every hedge's box and
 * moves that hedge's alpha a step towards faded or solid. The alpha itself holds the progress of a
 * fade, so one that is interrupted turns back from where it stands.
 */
#include "game/HedgeFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/MazeMetrics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

void HedgeFade::lateUpdate() {
  orb::Vec3 from;
  orb::Vec3 to;
  const bool looking = sightLine(from, to);
  // Alpha change for this frame: (1 - 0.35) / 0.25 = 2.6 per second, or 0.052 in a frame of 0.02
  // s.
  const float step = static_cast<float>(orb::Time::deltaTime()) * (1 - kFadedAlpha) / kFadeSeconds;
  for (const orb::Ref<orb::MeshRenderer>& ref : hedges) {
    orb::MeshRenderer* hedge = ref.get();
    if (hedge == nullptr) {
      continue;
    }
    const float target = looking && hides(*hedge, from, to) ? kFadedAlpha : 1;
    orb::Color& colour = hedge->material().color;
    // min and max stop the step at the target, so a long frame cannot overshoot it.
    colour.a =
        colour.a < target ? std::min(target, colour.a + step) : std::max(target, colour.a - step);
  }
}

bool HedgeFade::sightLine(orb::Vec3& from, orb::Vec3& to) {
  // The search by tag runs only while no live heroine is held.
  if (!heroine_) {
    heroine_ = orb::GameObject::findWithTag("mirela");
  }
  const orb::GameObject* heroine = heroine_.get();
  const orb::Camera* camera = orb::Camera::main();
  if (heroine == nullptr || camera == nullptr || !heroine->activeInHierarchy()) {
    return false;
  }
  const orb::Transform& body = heroine->transform();
  from = camera->transform().position();
  to = body.position() + orb::Vec3{0, maze::kHeroineHeight * kSightHeight * body.lossyScale().y, 0};
  return true;
}

// The slab test: the share of the line inside each axis's slab, narrowed axis by axis.
bool HedgeFade::hides(const orb::MeshRenderer& hedge, orb::Vec3 from, orb::Vec3 to) {
  const orb::Vec3 centre = hedge.transform().position() + hedge.center();
  const orb::Vec3 half = hedge.size() * 0.5f;
  const float start[3] = {from.x, from.y, from.z};
  const float move[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
  const float low[3] = {centre.x - half.x, centre.y - half.y, centre.z - half.z};
  const float high[3] = {centre.x + half.x, centre.y + half.y, centre.z + half.z};
  // Limits of 0 and 1 keep the test to the stretch between the two points; a hedge behind the
  // camera or beyond the heroine does not count.
  float enter = 0;
  float leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this slab, the line has no crossing to divide for: it is inside all along or
    // misses the box.
    if (std::abs(move[axis]) < 1e-6f) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) {
        return false;
      }
      continue;
    }
    // A slab from 2 to 3, entered from 0 with a move of 10, gives the shares 0.2 and 0.3. A
    // negative move yields them in reverse, hence the swap.
    float a = (low[axis] - start[axis]) / move[axis];
    float b = (high[axis] - start[axis]) / move[axis];
    if (a > b) {
      std::swap(a, b);
    }
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) {
      return false;
    }
  }
  return true;
}
