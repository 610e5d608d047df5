#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/IncentivadoEventArgs.h"
#include "ads/InterstitialEventArgs.h"
#include "ads/PubliController.h"
#include "ads/ZeAdmobController.h"
#include "ads/ZeUnityAdsController.h"
#include "platform/core/GameObject.h"
#include "tests/ads/FakeRed.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// What the controller raised, as the network named in each record.
struct ControllerEvents {
  std::vector<std::string> opened, closed, loaded, rewards;

  void listen(PubliController& controller) {
    controller.OnInterstitialOpened.subscribe(this, &ControllerEvents::onOpened);
    controller.OnInterstitialClosed.subscribe(this, &ControllerEvents::onClosed);
    controller.OnIncentivadoCargado.subscribe(this, &ControllerEvents::onLoaded);
    controller.DarRecompensaIncentivado.subscribe(this, &ControllerEvents::onReward);
  }
  void onOpened(Object*, const InterstitialEventArgs& e) { opened.push_back(e.Red); }
  void onClosed(Object*, const InterstitialEventArgs& e) { closed.push_back(e.Red); }
  void onLoaded(Object*, const IncentivadoEventArgs& e) { loaded.push_back(e.Red); }
  void onReward(Object*, const IncentivadoEventArgs& e) { rewards.push_back(e.Red); }
};

// The mediation controller over the real SDK adapters ("Admob", "Unity") and fake networks (any
// other name), its app-data request answered in memory, on a headless host with both SDK
// stand-ins. The controller keeps its default tables; tests set the waterfalls.
class AdaptersTest : public ::testing::Test {
 protected:
  static constexpr const char* kServer = "http://mediacion.test/";
  static constexpr const char* kAppData =
      "http://mediacion.test/get_app_cliente?id=7&version=3&user=admin";
  static constexpr const char* kNeutralReply =
      R"([{"tiempo_entre_inters":null,"categories":null,)"
      R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

  AdaptersTest() {
    PubliController::setClock([this] { return clock; });
    host.settings().set("mediation.server", kServer);
    for (const char* scene : {"Intro", "Main", "Menu"}) {
      host.scenes().registerScene(scene, std::string("Assets/Escenas/") + scene, [] {});
    }
    host.loadScene("Intro");
  }
  // The controller with one network object per name, in that order; `adjust` sets its scene
  // values before it starts.
  PubliController& create(const std::vector<std::string>& names,
                          const std::function<void(PubliController&)>& adjust = {}) {
    controller = GameObject::create("PubliController")->addComponent<PubliController>();
    controller->idApp = 7;
    controller->versionApp = "3";
    for (const std::string& name : names) {
      GameObject* object = GameObject::create("Red" + name);
      if (name == "Admob") {
        admob = object->addComponent<ZeAdmobController>();
      } else if (name == "Unity") {
        unity = object->addComponent<ZeUnityAdsController>();
      } else {
        fakes.push_back(object->addComponent<FakeRed>(name));
      }
      controller->controladoresRedes.emplace_back(object);
    }
    if (adjust) {
      adjust(*controller);
    }
    events.listen(*controller);
    return *controller;
  }

  // The network `red` first, then a fake network, in every waterfall.
  PubliController& createWithFallback(const std::string& red) {
    const std::string orden = red + "-Otra";
    return create({red, "Otra"}, [&orden](PubliController& c) {
      c.ordenPorDefectoInters = {orden};
      c.ordenPorDefectoBanners = {orden};
      c.ordenPorDefectoIncentivados = {orden};
      c.escenasConBanners = "Main";
    });
  }

  // Runs the set-up, then the frames in which the SDKs initialise and preload.
  void start() {
    host.answer(kAppData, 200, kNeutralReply);
    host.step(4);
    ASSERT_TRUE(PubliController::manejadoresRedes.has_value()) << "the set-up did not finish";
    host.step(3);
  }

  FakeRed& fake(std::size_t i = 0) { return *fakes.at(i); }

  TestHost host;
  double clock = 1'700'000'000;
  PubliController* controller = nullptr;
  ZeAdmobController* admob = nullptr;
  ZeUnityAdsController* unity = nullptr;
  std::vector<FakeRed*> fakes;
  ControllerEvents events;
};

}  // namespace orb::test
