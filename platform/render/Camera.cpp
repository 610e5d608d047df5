/*
 * Keeps a list of plain pointers that the constructor appends to and the destructor erases from,
 * so lookups walk the existing cameras in creation order without owning them.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/GameObject.h"

namespace orb {
namespace {

std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() {
  registry().push_back(this);
}

Camera::~Camera() {
  std::erase(registry(), this);
}

const std::vector<Camera*>& Camera::all() {
  return registry();
}

Camera* Camera::main() {
  for (Camera* camera : registry()) {
    if (camera->participates() && camera->gameObject().compareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

void Camera::setClipPlanes(float nearMetres, float farMetres) {
  assert(nearMetres > 0 && farMetres > nearMetres && "Camera::setClipPlanes needs 0 < near < far");
  nearClip_ = nearMetres;
  farClip_ = farMetres;
}

bool Camera::participates() const {
  // The liveness test comes first, so a dead camera's object is not asked for.
  return alive() && enabled_ && gameObject().activeInHierarchy();
}

const std::string& Camera::targetTexture() const {
  // Gives the screen case a string that outlives the call, as a reference is returned.
  static const std::string screen;
  return target_ ? target_->name : screen;
}

}  // namespace orb
