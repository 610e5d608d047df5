#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace orb {

// Builds the triangles of the procedural primitives (sizes as `PrimitiveShape` gives them), so a
// backend can upload them. Flat faces get one normal each (their corners are not shared); round
// surfaces get smooth normals, and a seam of repeated vertices where u wraps from 1 to 0.
// Main thread or any other: it keeps no state.
struct ProceduralMesh {
  // The primitive at the tessellation the game draws with.
  static MeshData build(PrimitiveShape shape);

  // 24 vertices (4 a face) and 36 indices.
  static MeshData box();
  // `segments` around y [Limit: >= 3], `rings` from pole to pole [Limit: >= 2]:
  // (rings + 1) * (segments + 1) vertices, 6 * segments * (rings - 1) indices.
  static MeshData sphere(int segments, int rings);
  // `segments` around y [Limit: >= 3], `capRings` from each pole to the cap's rim [Limit: >= 1]:
  // 2 * (capRings + 1) * (segments + 1) vertices, 12 * segments * capRings indices.
  static MeshData capsule(int segments, int capRings);
  // `segments` around y [Limit: >= 3]: 6 * (segments + 1) vertices, 12 * segments indices.
  static MeshData cylinder(int segments);
  // A cylinder narrowing to `topShare` of its width at the top [Limit: 0..1; 0 makes a cone
  // with its point at the top], 1 m across at the bottom, 2 m tall along y, closed.
  // `segments` around y [Limit: >= 3].
  static MeshData frustum(int segments, float topShare);
  // 4 vertices and 6 indices each.
  static MeshData quad();
  static MeshData plane();
};

}  // namespace orb
