#pragma once

#include "ads/IncentivadoEventArgs.h"
#include "ads/InterstitialEventArgs.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

// The coin purse: a stored balance ("Coins") that grows by one coin for every rewarded ad
// watched to the end. Shows the balance on the Text of its own object, and shows the reward
// button when a rewarded ad has loaded. Hears the mediation controller only through its events.
class CoinsController : public orb::Behaviour {
 public:
  int coins = 0;
  // The reward button; its child Text is the button's label.
  orb::Ref<orb::GameObject> botonRecompensa;

  void activarBotonRecomensa(orb::Object* sender, const IncentivadoEventArgs& args);
  void sumarMonedasPorRecompensa(orb::Object* sender, const IncentivadoEventArgs& args);
  void interAbierto(orb::Object* sender, const InterstitialEventArgs& args);
  void interCerrado(orb::Object* sender, const InterstitialEventArgs& args);
  void sumarMoneda();

 protected:
  // Reads the balance and subscribes to the mediation controller's shared instance.
  void start() override;
  // The controller outlives scene changes, so the purse must leave its events.
  void onDestroy() override;

 private:
  void mostrarMonedas();
  orb::Text* etiquetaBoton() const;
};
