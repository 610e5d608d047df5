#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/BuildScenes.h"
#include "scenes/SoundObjects.h"
#include "shell/SoundManager.h"
#include "tests/ads/FakeRed.h"
#include "tests/support/TestHost.h"

namespace shell::test {

// The build's scenes over a headless host, with the sound manager placed as the intro scene
// places it. "Game" is an empty stand-in: these tests only follow the way into a level.
class FlowTest : public ::testing::Test {
 protected:
  static constexpr const char* kDatosApp =
      "http://mediacion.test/get_app_cliente?id=7&version=3&user=admin";
  // Keeps every default table and initialises the networks.
  static constexpr const char* kRespuestaNeutra =
      R"([{"tiempo_entre_inters":null,"categories":null,)"
      R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

  FlowTest() {
    registerBuildScenes(host.scenes());
    host.scenes().registerScene("Game", "Assets/Escenas/Game", [] {});
    buildSoundObjects();
  }

  // A mediation controller over one fake network, "Admob", that serves every placement, set up
  // with a neutral reply from the mediation server.
  orb::test::FakeRed& startMediation() {
    host.settings().set("mediation.server", "http://mediacion.test/");
    auto* controller = orb::GameObject::create("PubliController")->addComponent<PubliController>();
    controller->idApp = 7;
    controller->versionApp = "3";
    controller->ordenPorDefectoInters = {"Admob", "Admob"};
    controller->ordenPorDefectoIncentivados = {"Admob"};
    orb::GameObject* network = orb::GameObject::create("RedAdmob");
    auto* red = network->addComponent<orb::test::FakeRed>("Admob");
    controller->controladoresRedes.emplace_back(network);
    host.answer(kDatosApp, 200, kRespuestaNeutra);
    host.step(4);
    return *red;
  }

  // What the effects source has played, oldest first.
  static std::vector<std::string> effectsPlayed() {
    return SoundManager::Instance->audioSource->history();
  }

  static orb::GameObject& object(const std::string& name) {
    orb::GameObject* found = orb::GameObject::find(name);
    if (found == nullptr) {
      throw std::runtime_error("no active object named " + name);
    }
    return *found;
  }

  static orb::Button& button(const std::string& name) {
    return *object(name).getComponent<orb::Button>();
  }

  // The name of the picture a widget shows; empty for none.
  static std::string picture(const std::string& name) {
    const auto& sprite = object(name).getComponent<orb::Image>()->sprite();
    return sprite ? sprite->name : std::string();
  }

  std::string activeScene() { return host.scenes().activeScene().name; }

  orb::test::TestHost host;
};

}  // namespace shell::test
