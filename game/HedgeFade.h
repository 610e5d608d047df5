#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
class MeshRenderer;
}  // namespace orb

// Keeps the heroine in sight of the follow camera: a hedge that stands between the main camera
// and her middle fades to see-through over a moment, and comes back once it no longer hides her.
// Only the hedges' colour changes; their meshes keep their place and size and their colliders are
// left alone. Finds the heroine by the tag "mirela" and the camera as the main one; without
// either every hedge stays solid. Main thread only.
class HedgeFade : public orb::Behaviour {
 public:
  // The alpha of a hedge in the way.
  static constexpr float kFadedAlpha = 0.35f;
  // Seconds a fade (or its undoing) takes.
  static constexpr float kFadeSeconds = 0.25f;
  // The share of her height that must stay in sight.
  static constexpr float kSightHeight = 0.5f;

  // The hedges' meshes, axis-aligned boxes without a turn.
  std::vector<orb::Ref<orb::MeshRenderer>> hedges;

 protected:
  void lateUpdate() override;

 private:
  // True when the straight line from `from` to `to` passes through the hedge's box.
  static bool hides(const orb::MeshRenderer& hedge, orb::Vec3 from, orb::Vec3 to);
  bool sightLine(orb::Vec3& from, orb::Vec3& to);

  orb::Ref<orb::GameObject> heroine_;
};
