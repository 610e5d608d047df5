#include "scenes/MediationObjects.h"

#include <string>

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "ads/ZeAdmobController.h"
#include "ads/ZeAnaliticaController.h"
#include "ads/ZeUnityAdsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/sdk/ui/TestAdOverlay.h"
#include "platform/ui/UiRenderer.h"
#include "scenes/HouseAdObjects.h"

namespace {

// An adapter's object, with the three switched-off children its placeholder ads use in place of
// the SDK: banner, interstitial, rewarded.
template <class Adapter>
orb::GameObject* crearRed(const std::string& nombre) {
  orb::GameObject* objeto = orb::GameObject::create(nombre);
  for (const char* hijo : {"BannerPrueba", "InterstitialPrueba", "IncentivadoPrueba"}) {
    orb::GameObject* marcador = orb::GameObject::create(hijo);
    marcador->transform().setParent(&objeto->transform());
    marcador->setActive(false);
  }
  objeto->addComponent<Adapter>();
  return objeto;
}

void ajustarControlador(PubliController& controlador, const orb::Settings& settings) {
  controlador.idApp = static_cast<int>(settings.getInt("appId", 0));
  controlador.versionApp = settings.getString("versionCode", "1");
  // One banner, two interstitials (the second for the more-apps buttons), one rewarded.
  controlador.ordenPorDefectoBanners = {"Admob-Unity-Nuestra"};
  controlador.ordenPorDefectoInters = {"Admob-Unity-Nuestra", "Nuestra-Admob-Unity"};
  // The second network ends a rewarded request it cannot serve, so house ads come before it.
  controlador.ordenPorDefectoIncentivados = {"Admob-Nuestra-Unity"};
  controlador.ordenPorDefectoNativos = {"Admob-Nuestra"};
  controlador.escenasConBanners = "Menu";
  controlador.escenasSinInters = "Splash,Juego";
}

}  // namespace

void buildMediationObjects() {
  // They survive scene loads, so a second visit of the first scene must not add another set.
  if (PubliController::publiController) {
    return;
  }
  const orb::Settings& settings = orb::Service<orb::Settings>::get();
  // First, so the device data it gathers is there before any server request goes out.
  auto* analitica =
      orb::GameObject::create("ZeAnaliticaController")->addComponent<ZeAnaliticaController>();
  analitica->AppID = static_cast<int>(settings.getInt("appId", 0));
  analitica->VersionCode = settings.getString("versionCode", "1");
  auto* controlador = orb::GameObject::create("PubliController")->addComponent<PubliController>();
  ajustarControlador(*controlador, settings);
  controlador->controladoresRedes = {crearRed<ZeAdmobController>("ZeAdmobController"),
                                     crearRed<ZeUnityAdsController>("ZeUnityAdsController")};
  buildHouseAdObjects(*controlador);
  orb::GameObject::create("ControladorIncentivado")->addComponent<ControladorIncentivado>();
  // Where the UI is drawn the player sees the stand-ins' test ads and closes them; in a run
  // nobody sees they close themselves.
  orb::TestAdOverlay::create(orb::Service<orb::UiRenderer>::tryGet() != nullptr
                                 ? orb::TestAdOverlay::Closing::ByPlayer
                                 : orb::TestAdOverlay::Closing::Timed);
}
