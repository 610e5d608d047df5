/*
 * Saves the level number to the preferences before requesting the game scene, so it is stored
 * before that scene loads.
 */
#include "app/OpenLevel.h"

#include "game/ProgressKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

void openLevel(orb::SceneManager& scenes, int level) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setInt(ProgressKeys::kNivel, level);
  prefs.save();
  scenes.loadScene("Game");
}
