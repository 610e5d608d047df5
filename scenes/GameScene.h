#pragma once

// The scene "Game": one level run with its heroine, cat, cameras, navigation surfaces, joystick,
// clock, panels and buttons. The level itself (the maze) is loaded by the level run from the
// stored "nivel".
void buildGameScene();

// The level catalogue's asset path, relative to the assets folder.
inline constexpr const char* kLevelCatalogueAsset = "Levels/LevelConfiguration.json";
