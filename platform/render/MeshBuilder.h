#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace orb {

// Puts a model together from coloured parts (the procedural primitives or any triangles), for
// characters and items made in code. Each part is scaled along its own axes, turned, moved and
// painted with one linear colour in its corners. Main thread or any other: it keeps no shared
// state.
class MeshBuilder {
 public:
  // Adds `part` scaled by `size`, turned by `turn`, with its origin moved to `at` (metres, in
  // the model's axes) and its corners painted `colour` [Limit: each size > 0].
  MeshBuilder& add(const MeshData& part, Vec3 at, Vec3 size, Color colour,
                   Quat turn = Quat::identity());

  // The corners' lowest and highest coordinates; both zero while empty.
  Vec3 lowest() const;
  Vec3 highest() const;

  // The model as it was put together.
  const MeshData& data() const { return data_; }
  // The model moved and scaled so that its corners fill the unit box centred on its origin, as
  // the box primitive does; a mesh renderer sized `highest() - lowest()` then shows it at its
  // own proportions [Limit: not empty, some extent along every axis].
  std::shared_ptr<const MeshData> fitUnitBox() const;

 private:
  MeshData data_;
};

}  // namespace orb
