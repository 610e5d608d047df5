#include "game/PickupFeedback.h"

#include <array>
#include <optional>
#include <string_view>

#include "game/PickupBurst.h"
#include "game/PlayerInteraction.h"
#include "platform/core/GameObject.h"
#include "platform/render/Srgb.h"

namespace {

// Where the pickups float (see the maze builder), so the burst starts around them.
constexpr float kPickupHeight = 0.6f;

struct BurstColour {
  std::string_view tag;
  orb::Color colour;
};

// Picked by eye, so decoded for the renderer.
const std::array<BurstColour, 8> kColours{{
    {"moneda", orb::fromSrgb({1.0f, 0.85f, 0.25f, 1})},
    {"cor", orb::fromSrgb({1.0f, 0.35f, 0.45f, 1})},
    {"pica", orb::fromSrgb({0.85f, 0.85f, 1.0f, 1})},
    {"romb", orb::fromSrgb({1.0f, 0.35f, 0.45f, 1})},
    {"treb", orb::fromSrgb({0.85f, 0.85f, 1.0f, 1})},
    {"gato", orb::fromSrgb({0.80f, 0.55f, 1.0f, 1})},
    {"peque", orb::fromSrgb({0.45f, 0.75f, 1.0f, 1})},
    {"grande", orb::fromSrgb({1.0f, 0.65f, 0.25f, 1})},
}};

std::optional<orb::Color> burstColour(std::string_view tag) {
  for (const BurstColour& entry : kColours) {
    if (entry.tag == tag) {
      return entry.colour;
    }
  }
  return std::nullopt;
}

}  // namespace

void PickupFeedback::start() {
  if (const PlayerInteraction* contacts = interaction.get()) {
    wasSmall_ = contacts->mirelaScaleMini;
  }
}

void PickupFeedback::onTriggerEnter(orb::GameObject& other) {
  const PlayerInteraction* contacts = interaction.get();
  if (contacts == nullptr) {
    return;
  }
  const std::optional<orb::Color> colour = burstColour(other.tag());
  // A potion was taken when her size flag turned over in this contact.
  const bool potion = other.compareTag("peque") || other.compareTag("grande");
  const bool taken = potion ? contacts->mirelaScaleMini != wasSmall_ : colour.has_value();
  wasSmall_ = contacts->mirelaScaleMini;
  if (taken && colour) {
    PickupBurst::spawn(other.transform().position() + orb::Vec3{0, kPickupHeight, 0}, *colour);
  }
}
