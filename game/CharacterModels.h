#pragma once

#include "game/Model.h"

// The low-poly characters, made from coloured primitives, each standing with its feet at its
// origin and facing +z: round, saturated shapes that read from the follow camera and from above.
// Each is built once, on first use, and shared. Main thread only.
class CharacterModels {
 public:
  // The heroine: a blue dress with a white apron, fair hair with a blue bow; 1.6 m tall at a
  // scale of 1, as wide as her collider.
  static const Model& heroine();
  // The Red Queen: a red bell dress, a white ruff, a golden crown and a heart sceptre; fills her
  // collider's box exactly (0.8 x 1.8 x 0.8 m).
  static const Model& queen();
  // The cat: a purple body on four feet, a pale muzzle, pointed ears and a raised tail, 0.5 m
  // tall; longer (along z) than its collider is wide.
  static const Model& cat();
  // The white rabbit in a red waistcoat with a golden watch, on a golden exit pad; fills the
  // exit's trigger box (1 x 1.2 x 1 m).
  static const Model& rabbit();
};
