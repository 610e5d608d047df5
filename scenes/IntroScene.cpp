#include "scenes/IntroScene.h"

#include "flow/IntroController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/DialogObjects.h"
#include "scenes/MediationObjects.h"
#include "scenes/RateUsObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundObjects.h"

namespace {

// What the player sees while the intro runs: the game's name on the meadow.
void introScreen() {
  orb::GameObject* canvas = orb::GameObject::create("IntroCanvas");
  canvas->addComponent<orb::Canvas>();
  scenekit::fill(scenekit::picture("Background", canvas, "backdrop_meadow"));
  orb::Text* name = scenekit::text("Title", canvas, "Orbwright");
  scenekit::fill(&name->gameObject(), {scenekit::kMargin, 0, scenekit::kMargin, 0});
  scenekit::style(name, scenekit::kTitleFont + 8, scenekit::kBerry);
}

}  // namespace

void buildIntroScene() {
  orb::GameObject::create("Intro")->addComponent<IntroController>();
  // The consent popup may ask its question over the intro.
  scenekit::eventSystem();
  introScreen();
  buildMediationObjects();
  buildRateUsObjects();
  buildDialogObjects();
  buildSoundObjects();
}
