/*
 * Plays the jingle at the scene's start and runs a coroutine that waits `kSeconds` before it loads
 * "Splash".
 */
#include "flow/IntroController.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Waits.h"
#include "shell/SoundManager.h"

void IntroController::start() {
  SoundManager::PlayEffect(&SoundManager::acJingle);
  startCoroutine(loadSplash(), "IntroController.loadSplash");
}

orb::Task IntroController::loadSplash() {
  co_await orb::WaitForSeconds{kSeconds};
  orb::SceneManager::load("Splash");
}
