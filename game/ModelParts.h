#pragma once

#include "game/Model.h"
#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshData.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Srgb.h"

// The low-poly primitives the game's models are put together from (sizes as `PrimitiveShape`
// gives them: 1 m across, capsules, cylinders and frustums 2 m tall), and the helpers every model
// uses. Main thread only.
namespace modelparts {

const orb::MeshData& sphere();
const orb::MeshData& capsule();
const orb::MeshData& cylinder();
// Pointed at the top.
const orb::MeshData& cone();
// Half as wide at the top as at the bottom.
const orb::MeshData& frustum();

// A colour picked by eye, for a part's corners.
inline orb::Color paint(float r, float g, float b) {
  return orb::fromSrgb({r, g, b, 1});
}

// A heart two spheres and a point wide, `width` across, facing +z, its middle at `at`.
void heart(orb::MeshBuilder& model, orb::Vec3 at, float width, orb::Color colour);

// The finished model: fitted to the unit box, with the size and centre that show it as built.
Model finish(const orb::MeshBuilder& model);

}  // namespace modelparts
