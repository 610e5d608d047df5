#pragma once

#include <string>

namespace orb {

// An offscreen picture that a camera draws into instead of the screen. The UI shows it by its
// name (the clue map's picture shows "map"); a backend keeps one texture per name.
struct RenderTarget {
  std::string name;
  // Size in pixels [Limit: each >= 1].
  int width = 1;
  int height = 1;

  friend bool operator==(const RenderTarget&, const RenderTarget&) = default;
};

}  // namespace orb
