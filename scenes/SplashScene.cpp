#include "scenes/SplashScene.h"

#include "platform/core/GameObject.h"

void buildSplashScene() {
  orb::GameObject::create("Splash");
}
