/*
 * Follows the static listaBotonesMoreapps through starting, scene loads and destruction of the
 * buttons. A button is in the list once a frame has run after its creation, and it leaves when its
 * object goes, so the tests step the host before they look.
 */
#include <gtest/gtest.h>

#include "houseads/MoreAppsIOSController.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

class MoreAppsIOSControllerTest : public ::testing::Test {
 protected:
  MoreAppsIOSControllerTest() {
    for (const char* scene : {"Splash", "Menu"}) {
      // The scene callbacks are empty, so the buttons in the list are those the test itself
      // creates.
      host.scenes().registerScene(scene, std::string("Assets/Escenas/") + scene, [] {});
    }
    host.loadScene("Splash");
  }

  GameObject* boton(const char* name) {
    GameObject* object = GameObject::create(name);
    object->addComponent<MoreAppsIOSController>();
    return object;
  }

  TestHost host;
};

TEST_F(MoreAppsIOSControllerTest, OnlyTheButtonsOfLoadedScenesAreSwitchedOn) {
  GameObject* queda = boton("MoreAppsQueda");
  dontDestroyOnLoad(queda);
  boton("MoreAppsSplash");
  host.step();
  ASSERT_EQ(MoreAppsIOSController::listaBotonesMoreapps.size(), 2U);
  // Switched off first, so that activarBotones has a visible effect on the survivor. Loading Menu
  // then takes MoreAppsSplash away with its scene and the count drops from 2 to 1.
  queda->setActive(false);
  host.loadScene("Menu");
  ASSERT_EQ(MoreAppsIOSController::listaBotonesMoreapps.size(), 1U);
  EXPECT_EQ(MoreAppsIOSController::listaBotonesMoreapps[0].get(), queda);
  MoreAppsIOSController::activarBotones();
  EXPECT_TRUE(queda->activeSelf());

  destroy(queda);
  host.step();
  EXPECT_TRUE(MoreAppsIOSController::listaBotonesMoreapps.empty());
  // Called again on an empty list, which must be harmless and add nothing.
  MoreAppsIOSController::activarBotones();
  EXPECT_TRUE(MoreAppsIOSController::listaBotonesMoreapps.empty());
}

TEST_F(MoreAppsIOSControllerTest, ButtonsRegisterInTheOrderTheyStartAndKeepTheirVisibility) {
  GameObject* primero = boton("Primero");
  GameObject* segundo = boton("Segundo");
  host.step();
  segundo->setActive(false);
  ASSERT_EQ(MoreAppsIOSController::listaBotonesMoreapps.size(), 2U);
  EXPECT_EQ(MoreAppsIOSController::listaBotonesMoreapps[0].get(), primero);
  EXPECT_EQ(MoreAppsIOSController::listaBotonesMoreapps[1].get(), segundo);
  host.step(3);
  EXPECT_FALSE(segundo->activeSelf()) << "nothing switches them on in this build";
}

}  // namespace
}  // namespace orb::test
