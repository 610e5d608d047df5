#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "platform/core/GameObject.h"
#include "tests/ads/FakeRed.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// A controller over fake networks, its app-data request answered in memory, and a clock the test
// moves by hand.
class MediationTest : public ::testing::Test {
 protected:
  static constexpr const char* kServidor = "http://mediacion.test/";
  static constexpr const char* kDatosApp =
      "http://mediacion.test/get_app_cliente?id=7&version=3&user=admin";
  // Keeps every default table and initialises the networks: its only placement is of no kind.
  static constexpr const char* kRespuestaNeutra =
      R"([{"tiempo_entre_inters":null,"categories":null,)"
      R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

  MediationTest() {
    PubliController::setClock([this] { return reloj; });
    host.settings().set("mediation.server", kServidor);
    for (const char* escena : {"Intro", "Main", "Scene2", "Splash", "Menu", "Juego"}) {
      host.scenes().registerScene(escena, std::string("Assets/Escenas/") + escena, [] {});
    }
    host.loadScene("Intro");
  }
  // Makes the controller with one fake network per name (objects in that order); `ajustar`
  // sets its scene values before it starts.
  PubliController* crear(const std::vector<std::string>& nombres,
                         const std::function<void(PubliController&)>& ajustar = {}) {
    controlador = GameObject::create("PubliController")->addComponent<PubliController>();
    controlador->idApp = 7;
    controlador->versionApp = "3";
    for (const std::string& nombre : nombres) {
      GameObject* objeto = GameObject::create("Red" + nombre);
      redes.push_back(objeto->addComponent<FakeRed>(nombre));
      controlador->controladoresRedes.emplace_back(objeto);
    }
    if (ajustar) {
      ajustar(*controlador);
    }
    return controlador;
  }

  // Answers the app-data request with `respuesta` and runs the frames of the whole set-up.
  void arrancar(const std::string& respuesta = kRespuestaNeutra, int status = 200) {
    host.answer(kDatosApp, status, respuesta);
    host.step(4);
  }

  FakeRed& red(std::size_t i) { return *redes.at(i); }

  TestHost host;
  double reloj = 1'700'000'000;
  PubliController* controlador = nullptr;
  std::vector<FakeRed*> redes;
};

}  // namespace orb::test
