#pragma once

namespace orb {

// Where an ad SDK places a banner: centred horizontally at the top or bottom edge of the screen.
enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace orb
