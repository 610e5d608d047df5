#include "scenes/IntroScene.h"

#include "flow/IntroController.h"
#include "platform/core/GameObject.h"
#include "scenes/DialogObjects.h"
#include "scenes/MediationObjects.h"
#include "scenes/RateUsObjects.h"
#include "scenes/SoundObjects.h"

void buildIntroScene() {
  orb::GameObject::create("Intro")->addComponent<IntroController>();
  buildMediationObjects();
  buildRateUsObjects();
  buildDialogObjects();
  buildSoundObjects();
}
