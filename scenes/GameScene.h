#pragma once

#include <memory>

class LevelConfiguration;

// The scene "Game": one level run with its heroine, cat, cameras, navigation surfaces, joystick,
// clock, panels and buttons. The level itself (the maze) is loaded by the level run from the
// stored "nivel".
void buildGameScene();

// The level catalogue's asset path, relative to the assets folder.
inline constexpr const char* kLevelCatalogueAsset = "Levels/LevelConfiguration.json";

// Whether a level catalogue that cannot be read is written to the log.
enum class CatalogueFault { Log, Ignore };

// The level catalogue from the assets folder; null when it cannot be read. The game scene plays
// its levels and reports a fault; the level select opens only its levels and leaves the report
// to the game scene, so that a fault is logged once.
std::shared_ptr<const LevelConfiguration> loadLevelCatalogue(CatalogueFault fault);
