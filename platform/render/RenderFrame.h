#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"

namespace orb {

// One camera to draw, as it stands this frame. World space: metres, y up; a camera shows its own
// +x on the right, +y up and +z ahead, as the game's scripts expect (the joystick moves the
// heroine along the camera's right).
struct CameraView {
  // Where it looks from; it looks along `rotation * (0, 0, 1)` with `rotation * (0, 1, 0)` up.
  Vec3 position;
  Quat rotation;
  bool orthographic = false;
  // Half the vertical view in metres (orthographic) / vertical field of view in degrees
  // (perspective); the other one is unused.
  float orthographicSize = 5;
  float fieldOfView = 60;
  // Clipping distances in metres, 0 < near < far.
  float nearClip = 0.3f;
  float farClip = 1000;
  // The colour to clear to; nothing clears the depth only.
  std::optional<Color> clearColor;
  float depth = 0;
  // Where it draws: a picture, or null for the screen.
  const RenderTarget* target = nullptr;
};

// One mesh to draw: the unit mesh of `mesh` scaled by `scale` along its axes, then turned by
// `rotation`, then moved to `position` (world space).
struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// What the renderer draws in one frame. The pointers inside are valid during the renderer's
// call only: the scene may destroy what they point at afterwards.
struct RenderFrame {
  // In drawing order: cameras that draw into pictures first (the screen shows those pictures),
  // then the screen's; within each, lower depth first, then creation order.
  std::vector<CameraView> cameras;
  // Every visible mesh, in the order their renderers were made.
  std::vector<MeshDraw> meshes;
};

}  // namespace orb
