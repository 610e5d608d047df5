#pragma once

#include <algorithm>
#include <cmath>

namespace orb {

// Small value types for positions, directions, rotations and colours. Right-handed world with y
// up; lengths in metres, angles in degrees where a function says so.
struct Vec2 {
  float x = 0, y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) = default;

  // Component-wise product, used for scales.
  static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  float length() const { return std::sqrt(dot(*this, *this)); }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

// Unit quaternion rotation.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation of `degrees` about `axis` (any length but zero).
  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * 3.14159265358979f / 360.0f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quat euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
  }
  // The rotation that turns +z to `forward` with y up; identity for a zero vector.
  static Quat lookRotation(Vec3 forward) {
    Vec3 f = Vec3{forward.x, 0, forward.z};
    if (f.length() < 1e-6f) {
      return identity();
    }
    float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
    return angleAxis(yaw, Vec3::up());
  }
  // Heading about the y axis in degrees, in (-180, 180].
  float yawDegrees() const {
    Vec3 f = rotate(Vec3::forward());
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
  }
  Quat inverse() const { return {-x, -y, -z, w}; }

  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
  friend Vec3 operator*(Quat q, Vec3 v) { return q.rotate(v); }
  friend bool operator==(Quat a, Quat b) = default;
};

// The shortest signed turn from heading `from` to heading `to`, in degrees, in [-180, 180): a
// half turn goes to the left.
inline float deltaAngle(float from, float to) {
  const float d = std::fmod(to - from + 180.0f, 360.0f);
  return (d < 0 ? d + 360.0f : d) - 180.0f;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(Color a, Color b) = default;
};

}  // namespace orb
