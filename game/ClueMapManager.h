#pragma once

#include "ads/IncentivadoEventArgs.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"

namespace orb {
class GameObject;
class Text;
}  // namespace orb

// The clue map of a level: its button asks the mediation for a rewarded ad, and the reward shows
// the map picture (framed by the map camera) for ten counted-down seconds. A press while the map
// is up hides it at once. Each showing costs one rewarded ad; nothing is stored.
//
// Any reward that arrives while the manager waits for one is taken as its own, whichever control
// asked for the ad: a reward carries only the network that sent it.
class ClueMapManager : public orb::Behaviour {
 public:
  static constexpr int kSegundosMapa = 10;
  static constexpr double kTick = 1;
  static constexpr int kUbicacionIncentivado = 0;

  // The object showing the map picture; its active state is the map's visibility.
  orb::Ref<orb::GameObject> MapRender;
  // The countdown shown while the map is up.
  orb::Ref<orb::Text> textoTiempo;

  // A rewarded ad has been asked for and its reward is awaited.
  bool firstTime = false;
  bool mapaMostrado = false;
  // The running countdown, if any.
  orb::CoroutineHandle cor;
  int tiempoAtras = 0;

  // The map button.
  void OnWatchMoreButtonClick();
  // Handler of the mediation's reward event.
  void RecibirRecompensa(orb::Object* sender, const IncentivadoEventArgs& args);
  // Shows the map when hidden, hides it when shown.
  void MostrarMapaGeneral();

 protected:
  // The mediation outlives the scene, so the manager hears its rewards only while enabled.
  void onEnable() override;
  void onDisable() override;

 private:
  orb::Task TiempoMapa();
  static int nivelTotal();
};
