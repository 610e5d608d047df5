/*
 * Turns a rewarded ad into a timed look at the map. The button raises firstTime and asks the
 * mediation for an ad; the reward event lowers it again and starts a coroutine that shows the map,
 * counts down and hides it. One toggle does both showing and hiding, so mapaMostrado must match
 * the picture whenever it is called.
 */
#include "game/ClueMapManager.h"

#include <string>

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Waits.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"

void ClueMapManager::onEnable() {
  if (PubliController* publi = PubliController::publiController.get()) {
    publi->DarRecompensaIncentivado.subscribe(this, &ClueMapManager::RecibirRecompensa);
  } else {
    orb::Log::info("ClueMapManager: no PubliController; no reward can show the map");
  }
}

void ClueMapManager::onDisable() {
  if (PubliController* publi = PubliController::publiController.get()) {
    publi->DarRecompensaIncentivado.unsubscribe(this, &ClueMapManager::RecibirRecompensa);
  }
}

void ClueMapManager::OnWatchMoreButtonClick() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  MyAnalytic::EventMapaPresionado(nivelTotal());
  if (mapaMostrado) {
    // The countdown ends with a toggle too; left running, it would bring the map back up after
    // this hides it.
    stopCoroutine(cor);
    cor = {};
    MostrarMapaGeneral();
    return;
  }
  // Raised before the request, so a reward that arrives during the call is accepted as well.
  firstTime = true;
  if (PubliController* publi = PubliController::publiController.get()) {
    publi->mostrarIncentivado(kUbicacionIncentivado);
  } else {
    orb::Log::warning("ClueMapManager: no PubliController to ask for a rewarded ad");
  }
}

void ClueMapManager::RecibirRecompensa(orb::Object* /*sender*/,
                                       const IncentivadoEventArgs& /*args*/) {
  if (!firstTime) {
    return;
  }
  cor = startCoroutine(TiempoMapa(), "ClueMapManager.TiempoMapa");
  firstTime = false;
}

void ClueMapManager::MostrarMapaGeneral() {
  if (mapaMostrado) {
    mapaMostrado = false;
    MapRender->setActive(false);
    return;
  }
  MyAnalytic::EventMapaMostrado(nivelTotal());
  mapaMostrado = true;
  MapRender->setActive(true);
}

orb::Task ClueMapManager::TiempoMapa() {
  MostrarMapaGeneral();
  textoTiempo->setEnabled(true);
  tiempoAtras = kSegundosMapa;
  textoTiempo->setText(std::to_string(tiempoAtras));
  co_await orb::WaitForSeconds{kTick};
  // 10 has already been shown for a tick without sound; the loop goes on with 9 down to 0, one
  // tick each.
  while (--tiempoAtras >= 0) {
    textoTiempo->setText(std::to_string(tiempoAtras));
    SoundManager::PlayEffect(&SoundManager::acMapTick);
    co_await orb::WaitForSeconds{kTick};
  }
  textoTiempo->setEnabled(false);
  cor = {};
  MostrarMapaGeneral();
}

// Level 1 is reported while no level has been stored.
int ClueMapManager::nivelTotal() {
  return orb::Service<orb::Prefs>::get().getInt(ProgressKeys::kNivelTotal, 1);
}
