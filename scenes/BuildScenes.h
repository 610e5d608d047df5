#pragma once

#include "platform/core/SceneManager.h"

// Registers the scenes of the build, in build order: the intro scene first, then "Splash",
// "Menu" and "Game".
void registerBuildScenes(orb::SceneManager& scenes);
