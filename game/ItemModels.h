#pragma once

#include "game/Model.h"

// The maze's items and effects, made from coloured primitives like the characters. Each is
// built once, on first use, and shared. Main thread only.
class ItemModels {
 public:
  // A gold coin standing on its edge, its faces along z, with a raised middle: spun about y it
  // flashes as it turns.
  static const Model& coin();
  // A round flask with a neck and a cork, its liquid white so that the material's colour gives
  // the potion's colour; fills a cube.
  static const Model& potion();
  // The cat token: the cat's purple head with its ears and muzzle.
  static const Model& catToken();
  // An exclamation mark, yellow on an orange edge, that floats over the Queen while she chases.
  static const Model& alert();
  // A ring of sparkles on the ground plane for a pickup's burst; white, so the material colours
  // it, and the material's alpha fades it.
  static const Model& sparkles();
};
