#pragma once

namespace orb {
class SceneManager;
}

// Opens level `level` directly, as the level-select map would: stores it as the level to play,
// then loads the game scene. [Limit: 1..the catalogue's level count]
void openLevel(orb::SceneManager& scenes, int level);
