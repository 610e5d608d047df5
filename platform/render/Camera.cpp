#include "platform/render/Camera.h"

#include <algorithm>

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
    if (camera->alive() && camera->enabled_ && camera->gameObject().activeInHierarchy() &&
        camera->gameObject().compareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

}  // namespace orb
