/*
 * Lists existing renderers by plain pointer: construction appends, destruction erases, and the
 * order of creation is kept.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace orb {
namespace {

std::vector<MeshRenderer*>& registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}

}  // namespace

MeshRenderer::MeshRenderer() {
  registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
  std::erase(registry(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
  return registry();
}

bool MeshRenderer::participates() const {
  // The liveness test comes first, so a dead renderer's object is not asked for.
  return alive() && material_.visible && gameObject().activeInHierarchy();
}

}  // namespace orb
