#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace orb {

// Makes its object visible: a mesh with a material, placed like a collider on the object. The
// render stage reads every mesh renderer each frame; one whose material is hidden, or on an
// inactive object, is left out. A plain component, so it costs no per-frame hook. Main thread
// only.
class MeshRenderer : public Component {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  const Mesh& mesh() const { return mesh_; }
  void setMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  const Material& material() const { return material_; }
  Material& material() { return material_; }

  // Offset of the mesh's origin from the object's, in local axes, scaled by the object's lossy
  // scale (as a collider's center). Default (0, 0, 0).
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }
  // Scale of the mesh along the object's axes, before the object's own scale [Limit: each > 0].
  // Default (1, 1, 1). A box collider of size s is covered by a box of size s, a sphere collider
  // of radius r by a sphere of size 2r, a capsule collider by a capsule of `capsuleSize`.
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; }
  // A turn of the mesh about its centre, in the object's axes, on top of the object's rotation;
  // the size stays along the mesh's own axes. For looks only (a sway, a tumble): colliders do
  // not follow it. Default none.
  Quat turn() const { return turn_; }
  void setTurn(Quat q) { turn_ = q; }

  // True when it takes part in the frame: alive, its material visible, on an active object.
  bool participates() const;

  // Every mesh renderer that exists now, in creation order (the render stage walks it).
  static const std::vector<MeshRenderer*>& all();

 private:
  Mesh mesh_;
  Material material_;
  Vec3 center_{};
  Vec3 size_ = Vec3::one();
  Quat turn_ = Quat::identity();
};

}  // namespace orb
