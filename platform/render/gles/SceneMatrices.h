#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace orb {

// A 4x4 matrix in GL's column-major order: element (row r, column c) is at `m[c * 4 + r]`.
struct Mat4 {
  std::array<float, 16> m{};

  static Mat4 identity();
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

// Scales by `scale` along the mesh's axes, turns by `rotation`, then moves to `position`.
Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale);

// From world space to the camera's clip space, for a view `aspect` (width / height) wide.
//
// NOTE: the camera's +x (`Transform::right`, along which the joystick moves the heroine) shows on
// the right of the view, +y up and +z into it, as the game's scripts expect. Read in the
// right-handed maths of `Math.h` that is a mirror image, so triangles counter-clockwise from
// their front reach the screen clockwise: the renderer culls with `glFrontFace(GL_CW)`.
Mat4 viewProjection(const CameraView& camera, float aspect);

}  // namespace orb
