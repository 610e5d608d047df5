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
};

}  // namespace orb
