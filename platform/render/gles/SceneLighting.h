#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Srgb.h"

// How the scene renderer lights a scene, in one place so that tests can work out the colour a
// face should show. Colours are linear; `linearToSrgb` encodes them for the screen.
namespace orb::scenelight {

// Towards the light: from above, slanted towards -x and -z, so the faces a follow camera behind
// the heroine sees (facing -z) catch some of it and a box's sides differ from each other.
inline Vec3 lightDirection() {
  return Vec3{-0.35f, 1.0f, -0.3f}.normalized();
}
// Light reaching every face, and the part of the light a face turned fully to it adds.
inline constexpr float kAmbient = 0.4f;
inline constexpr float kDiffuse = 0.7f;

// Perspective views fade into their fog colour from `kFogStart` to `kFogEnd` metres from the
// eye. Orthographic views (the maps) have no fog: they look at every part from the same height.
inline constexpr float kFogStart = 12.0f;
inline constexpr float kFogEnd = 45.0f;
// The fog colour of a camera that clears to nothing: the cameras' default sky.
inline const Color kDefaultFogColour = fromSrgb({0.62f, 0.80f, 0.93f, 1});

// The blob under a capsule: how dark its centre is (the alpha of its black), its radius as a
// multiple of the capsule's, and its height above the capsule's lowest point, which keeps it
// clear of the floor it lies on.
inline constexpr float kShadowStrength = 0.5f;
inline constexpr float kShadowSpread = 1.8f;
inline constexpr float kShadowLift = 0.02f;

// The lit colour of a face of `colour` whose unit normal is `normal`, before fog.
inline Color litColour(Color colour, Vec3 normal) {
  const float light = kAmbient + kDiffuse * std::max(Vec3::dot(normal, lightDirection()), 0.0f);
  return {colour.r * light, colour.g * light, colour.b * light, colour.a};
}

// The sRGB encoding of a linear value, clamped to [0, 1].
inline float linearToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace orb::scenelight
