/*
 * Supplies shared primitive meshes and the steps that combine them into a Model. Each primitive is
 * generated on its first call and kept for the rest of the program, so callers share one constant
 * copy. Parts are added to a MeshBuilder, as heart() does, and finish() comes last.
 */
#include "game/ModelParts.h"

#include "platform/render/Mesh.h"

namespace modelparts {
namespace {

// Few facets, so the shapes read as soft low-poly ones and cost little.
constexpr int kSegments = 12;
constexpr int kRings = 6;
constexpr int kCapRings = 3;

}  // namespace

const orb::MeshData& sphere() {
  static const orb::MeshData made = orb::ProceduralMesh::sphere(kSegments, kRings);
  return made;
}

const orb::MeshData& capsule() {
  static const orb::MeshData made = orb::ProceduralMesh::capsule(kSegments, kCapRings);
  return made;
}

const orb::MeshData& cylinder() {
  static const orb::MeshData made = orb::ProceduralMesh::cylinder(kSegments);
  return made;
}

// A top ratio of 0 closes the frustum to a point.
const orb::MeshData& cone() {
  static const orb::MeshData made = orb::ProceduralMesh::frustum(kSegments, 0);
  return made;
}

const orb::MeshData& frustum() {
  static const orb::MeshData made = orb::ProceduralMesh::frustum(kSegments, 0.5f);
  return made;
}

void heart(orb::MeshBuilder& model, orb::Vec3 at, float width, orb::Color colour) {
  const float lobe = width * 0.55f;
  for (const float side : {-1.0f, 1.0f}) {
    model.add(sphere(), at + orb::Vec3{side * width * 0.22f, width * 0.12f, 0},
              {lobe, lobe, lobe * 0.6f}, colour);
  }
  // A cone upside down: its point below the lobes.
  model.add(cone(), at + orb::Vec3{0, -width * 0.22f, 0}, {width * 0.8f, width * 0.2f, lobe * 0.5f},
            colour, orb::Quat::euler(0, 0, 180));
}

// Fitting to the unit box loses the proportions, so they are kept as bounds: x from -1 to 3 gives
// size 4 and centre 1.
Model finish(const orb::MeshBuilder& model) {
  const orb::Vec3 low = model.lowest();
  const orb::Vec3 high = model.highest();
  return {orb::Mesh::generated(model.fitUnitBox()), high - low, (low + high) * 0.5f};
}

}  // namespace modelparts
