#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

// A model made in code, fitted to the unit box, with the size and centre (metres, in its
// object's axes, before the object's scale) that show it at its own proportions.
struct Model {
  orb::Mesh mesh;
  orb::Vec3 size;
  orb::Vec3 centre;
};

// Shows `model` on `object`: a new mesh renderer with a white material, whose colour then tints
// the model's own colours.
inline orb::MeshRenderer* showModel(orb::GameObject& object, const Model& model) {
  auto* renderer = object.addComponent<orb::MeshRenderer>();
  renderer->setMesh(model.mesh);
  renderer->setSize(model.size);
  renderer->setCenter(model.centre);
  return renderer;
}
