/*
 * Builds a sparkle object and animates it until it removes itself. spawn sets the size and colour
 * for the first frame; update then derives scale, spin and alpha from the age, so they follow
 * elapsed time and not the number of frames.
 */
#include "game/PickupBurst.h"

#include <algorithm>

#include "game/ItemModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

constexpr float kStartWidth = 0.4f;
constexpr float kEndWidth = 1.8f;
constexpr float kRise = 0.5f;
constexpr float kSpinDegrees = 120;

}  // namespace

orb::GameObject* PickupBurst::spawn(orb::Vec3 at, orb::Color colour) {
  orb::GameObject* object = orb::GameObject::create("PickupBurst");
  object->transform().setPosition(at);
  object->transform().setLocalScale(orb::Vec3::one() * kStartWidth);
  orb::MeshRenderer* mesh = showModel(*object, ItemModels::sparkles());
  mesh->material().color = colour;
  auto* burst = object->addComponent<PickupBurst>();
  burst->colour_ = colour;
  return object;
}

void PickupBurst::update() {
  // The cap keeps t at or below 1, so a long last frame cannot make the alpha negative.
  age_ = std::min(kSeconds, age_ + static_cast<float>(orb::Time::deltaTime()));
  const float t = progress();
  // Quick out, slow at the end.
  const float spread = 1 - (1 - t) * (1 - t);
  // Halfway, t = 0.5 gives spread 0.75 and a scale of 0.4 + 1.4 * 0.75 = 1.45.
  transform().setLocalScale(orb::Vec3::one() * (kStartWidth + (kEndWidth - kStartWidth) * spread));
  transform().setLocalRotation(orb::Quat::euler(0, kSpinDegrees * t, 0));
  transform().setPosition(transform().position() +
                          orb::Vec3{0, kRise * static_cast<float>(orb::Time::deltaTime()), 0});
  if (auto* mesh = gameObject().getComponent<orb::MeshRenderer>()) {
    mesh->material().color = colour_.withAlpha(colour_.a * (1 - t));
  }
  if (age_ >= kSeconds) {
    orb::destroy(&gameObject());
  }
}
