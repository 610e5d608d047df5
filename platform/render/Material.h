#pragma once

#include <string>

#include "platform/core/Math.h"

namespace orb {

// How a mesh looks: a colour (times the texture, when there is one) and whether it is drawn.
struct Material {
  // Linear colour with alpha; an alpha below 1 blends over what is behind.
  Color color = Color::white();
  // The picture laid over the mesh by its texture coordinates, by its name in the assets;
  // empty for the plain colour.
  std::string texture;
  // A hidden mesh is left out of the frame.
  bool visible = true;
  // When above 0, a soft round shadow lies under a mesh made to fit the unit box (as the box
  // primitive and the generated characters are), at the box's bottom, with this radius as a
  // share of the drawn width (0.5: as wide as the mesh). Capsule primitives get one whatever
  // this says.
  float shadowRadius = 0;
};

}  // namespace orb
