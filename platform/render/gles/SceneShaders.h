#pragma once

#include <GLES3/gl3.h>

// The scene renderer's GLSL ES 3.00 programs. Attribute locations are fixed in the sources so
// the vertex arrays can be set up without asking the programs.
namespace orb::sceneshaders {

// The lit mesh program: per vertex, the mesh's corner with its linear colour (location 8); per
// instance, its model matrix (four columns, locations 3 to 6) and its linear colour, which
// multiplies the corner's. A material without a picture samples a white texel.
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
inline constexpr GLuint kModel = 3;
inline constexpr GLuint kColour = 7;
inline constexpr GLuint kVertexColour = 8;

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;
layout(location = 7) in vec4 colour;
layout(location = 8) in vec4 vertexColour;

uniform mat4 viewProjection;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 pictureUv;
out vec4 tint;

void main() {
  vec4 world = model * vec4(position, 1.0);
  mat3 axes = mat3(model);
  // Each axis of the model is its rotation times its scale; dividing by the squared lengths turns
  // the scale into its inverse, which is how a normal transforms under a non-uniform scale.
  vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  worldNormal = axes * (normal / max(squared, vec3(1e-12)));
  worldPosition = world.xyz;
  // Pictures are uploaded top row first, and the view shows the camera's +x on the right: both
  // turn the mesh's texture coordinates round.
  pictureUv = vec2(1.0) - uv;
  tint = colour * vertexColour;
  gl_Position = viewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 pictureUv;
in vec4 tint;

uniform sampler2D picture;
uniform vec3 lightDirection;
uniform float ambient;
uniform float diffuse;
uniform vec3 eye;
uniform vec3 fogColour;
// No fog when fogEnd <= fogStart.
uniform float fogStart;
uniform float fogEnd;

out vec4 fragColour;

vec3 toSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

void main() {
  vec4 base = tint * texture(picture, pictureUv);
  float light = ambient + diffuse * max(dot(normalize(worldNormal), lightDirection), 0.0);
  float fog = fogEnd > fogStart
      ? clamp((distance(worldPosition, eye) - fogStart) / (fogEnd - fogStart), 0.0, 1.0)
      : 0.0;
  fragColour = vec4(toSrgb(mix(base.rgb * light, fogColour, fog)), base.a);
}
)";

// The blob shadow program: per vertex, a corner of the square [-1, 1]^2; per instance, the
// blob's centre on the floor and its radius.
inline constexpr GLuint kCorner = 0;
inline constexpr GLuint kBlob = 1;

inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 blob;

uniform mat4 viewProjection;

out vec2 offset;
out vec3 worldPosition;

void main() {
  offset = corner;
  worldPosition = blob.xyz + vec3(corner.x, 0.0, corner.y) * blob.w;
  gl_Position = viewProjection * vec4(worldPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;

in vec2 offset;
in vec3 worldPosition;

uniform float strength;
uniform vec3 eye;
uniform float fogStart;
uniform float fogEnd;

out vec4 fragColour;

void main() {
  // Full strength around the foot, fading out over the outer part of the radius.
  float fade = 1.0 - smoothstep(0.35, 1.0, length(offset));
  float fog = fogEnd > fogStart
      ? clamp((distance(worldPosition, eye) - fogStart) / (fogEnd - fogStart), 0.0, 1.0)
      : 0.0;
  fragColour = vec4(0.0, 0.0, 0.0, strength * fade * (1.0 - fog));
}
)";

}  // namespace orb::sceneshaders
