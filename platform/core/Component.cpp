/*
 * Reads the transform through the owner, null until `GameObject::attach` sets it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace orb {

Transform& Component::transform() const {
  return owner_->transform();
}

}  // namespace orb
