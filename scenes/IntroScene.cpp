#include "scenes/IntroScene.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Waits.h"
#include "scenes/MediationObjects.h"
#include "scenes/RateUsObjects.h"

namespace {

// Shows the intro for a while, then moves on to the title screen.
class IntroDelay : public orb::Behaviour {
 protected:
  void start() override { startCoroutine(moveOn(), "IntroDelay.moveOn"); }

 private:
  orb::Task moveOn() {
    co_await orb::WaitForSeconds{3};
    orb::SceneManager::load("Splash");
  }
};

}  // namespace

void buildIntroScene() {
  orb::GameObject::create("Intro")->addComponent<IntroDelay>();
  buildMediationObjects();
  buildRateUsObjects();
}
