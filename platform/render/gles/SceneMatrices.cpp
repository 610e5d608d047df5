/*
 * Builds the matrices that take a mesh's points to world space and from there to a camera's clip
 * space. Vectors are columns, so in a product the right-hand matrix acts first: `viewProjection`
 * moves a world point into the camera's axes, then projects it.
 */
#include "platform/render/gles/SceneMatrices.h"

#include <cmath>

namespace orb {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Rows are the camera's right, up and forward axes, so a point lands in the camera's own axes.
Mat4 viewMatrix(const CameraView& camera) {
  const Vec3 axes[] = {camera.rotation * Vec3::right(), camera.rotation * Vec3::up(),
                       camera.rotation * Vec3::forward()};
  // The identity supplies the bottom row (0, 0, 0, 1), which the loop leaves alone; the last
  // column holds minus the eye's position measured along each axis, so the eye itself lands at the
  // origin.
  Mat4 view = Mat4::identity();
  for (int row = 0; row < 3; ++row) {
    const Vec3 a = axes[row];
    view.m[0 * 4 + row] = a.x;
    view.m[1 * 4 + row] = a.y;
    view.m[2 * 4 + row] = a.z;
    view.m[3 * 4 + row] = -Vec3::dot(a, camera.position);
  }
  return view;
}

// Depth runs forward (+z in the camera's axes), from -1 at the near plane to 1 at the far one.
Mat4 projectionMatrix(const CameraView& camera, float aspect) {
  // Both branches divide by f - n, so the two planes must differ. With n = 1 and f = 3, the
  // orthographic depth is z - 2 and the perspective one (2z - 3) / z: each gives -1 at z = 1 and 1
  // at z = 3.
  const float n = camera.nearClip;
  const float f = camera.farClip;
  Mat4 p;
  if (camera.orthographic) {
    const float halfHeight = camera.orthographicSize;
    p.m[0] = 1 / (halfHeight * aspect);
    p.m[5] = 1 / halfHeight;
    p.m[10] = 2 / (f - n);
    p.m[14] = -(f + n) / (f - n);
    p.m[15] = 1;
  } else {
    // The field of view is the full vertical angle in degrees: 90 gives a cotangent of 1.
    const float cot = 1 / std::tan(camera.fieldOfView * kDegreesToRadians / 2);
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = (f + n) / (f - n);
    // Copies the forward distance into w, which GL divides by; m[15] must stay 0 for that.
    p.m[11] = 1;
    p.m[14] = -2 * f * n / (f - n);
  }
  return p;
}

}  // namespace

Mat4 Mat4::identity() {
  Mat4 i;
  i.m[0] = i.m[5] = i.m[10] = i.m[15] = 1;
  return i;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 product;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        sum += a.m[k * 4 + r] * b.m[c * 4 + k];
      }
      product.m[c * 4 + r] = sum;
    }
  }
  return product;
}

// `q` must be of unit length, or the terms below are no pure rotation. Each of the first three
// columns is a turned axis times its own scale, which the mesh shader relies on when it corrects
// normals.
Mat4 modelMatrix(Vec3 position, Quat q, Vec3 scale) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 model;
  model.m = {(1 - 2 * (yy + zz)) * scale.x,
             2 * (xy + wz) * scale.x,
             2 * (xz - wy) * scale.x,
             0,
             2 * (xy - wz) * scale.y,
             (1 - 2 * (xx + zz)) * scale.y,
             2 * (yz + wx) * scale.y,
             0,
             2 * (xz + wy) * scale.z,
             2 * (yz - wx) * scale.z,
             (1 - 2 * (xx + yy)) * scale.z,
             0,
             position.x,
             position.y,
             position.z,
             1};
  return model;
}

Mat4 viewProjection(const CameraView& camera, float aspect) {
  return projectionMatrix(camera, aspect) * viewMatrix(camera);
}

}  // namespace orb
