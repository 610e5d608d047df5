// The scene rules: banners only in the listed scenes, and an interstitial on every scene load
// except the listed ones.

#include <algorithm>
#include <exception>

#include "ads/PubliController.h"
#include "platform/core/Log.h"

bool PubliController::checkBanner() const {
  const std::string active = orb::SceneManager::active().name;
  const std::vector<std::string> scenes = split(escenasConBanners, ',');
  return std::find(scenes.begin(), scenes.end(), active) != scenes.end();
}

void PubliController::OcultarBanners() {
  if (!manejadoresRedes) {
    return;
  }
  try {
    for (const orb::Ref<ZeControladorRedParent>& handler : *manejadoresRedes) {
      if (ZeControladorRedParent* adapter = handler.get()) {
        adapter->ocultarBanner();
      }
    }
  } catch (const std::exception& e) {
    orb::Log::error(std::string("aaa PubliController: Error ocultando los banners: ") + e.what());
  }
}

void PubliController::OnSceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& loaded) {
  // Before the adapters are up there is nothing to hide or show, and a request now would
  // only start the spacing clock.
  if (!manejadoresRedes) {
    return;
  }
  OcultarBanners();
  for (const std::string& scene : split(escenasConBanners, ',')) {
    if (scene == loaded.scene.name) {
      cargarBanner(0);
    }
  }
  const std::vector<std::string> withoutInterstitials = split(escenasSinInters, ',');
  if (std::find(withoutInterstitials.begin(), withoutInterstitials.end(), loaded.scene.name) ==
      withoutInterstitials.end()) {
    cargarInter(0);
  }
}
