/*
 * Gives the scene manager each scene's name, asset path and builder function; the order of the
 * calls is the build order.
 */
#include "scenes/BuildScenes.h"

#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

void registerBuildScenes(orb::SceneManager& scenes) {
  scenes.registerScene("Intro", "Assets/Escenas/Intro", buildIntroScene);
  scenes.registerScene("Splash", "Assets/Escenas/Splash", buildSplashScene);
  scenes.registerScene("Menu", "Assets/Escenas/Menu", buildMenuScene);
  scenes.registerScene("Game", "Assets/Escenas/Game", buildGameScene);
}
