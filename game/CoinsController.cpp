/*
 * Loads the balance once, keeps it in memory and writes it back on every coin. The mediation's
 * events drive it: a loaded ad reveals the reward button, a granted reward resets and hides it and
 * adds a coin, and interstitial events are only logged. start and onDestroy pair the same four
 * handlers, so a new one belongs in both.
 */
#include "game/CoinsController.h"

#include <string>

#include "ads/PubliController.h"
#include "game/CoinKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

void CoinsController::start() {
  coins = orb::Service<orb::Prefs>::get().getInt(CoinKeys::kCoins, 0);
  mostrarMonedas();
  // The shared controller must be set before this object starts.
  PubliController& controlador = *PubliController::publiController;
  controlador.OnIncentivadoCargado.subscribe(this, &CoinsController::activarBotonRecomensa);
  controlador.DarRecompensaIncentivado.subscribe(this, &CoinsController::sumarMonedasPorRecompensa);
  controlador.OnInterstitialOpened.subscribe(this, &CoinsController::interAbierto);
  controlador.OnInterstitialClosed.subscribe(this, &CoinsController::interCerrado);
}

void CoinsController::onDestroy() {
  // The controller may already be gone, and then there is nothing to unsubscribe from.
  PubliController* controlador = PubliController::publiController.get();
  if (controlador == nullptr) {
    return;
  }
  controlador->OnIncentivadoCargado.unsubscribe(this, &CoinsController::activarBotonRecomensa);
  controlador->DarRecompensaIncentivado.unsubscribe(this,
                                                    &CoinsController::sumarMonedasPorRecompensa);
  controlador->OnInterstitialOpened.unsubscribe(this, &CoinsController::interAbierto);
  controlador->OnInterstitialClosed.unsubscribe(this, &CoinsController::interCerrado);
}

void CoinsController::activarBotonRecomensa(orb::Object* /*sender*/,
                                            const IncentivadoEventArgs& args) {
  botonRecompensa->setActive(true);
  if (orb::Text* etiqueta = etiquetaBoton()) {
    // Appends, so networks that load one after another are all named until a reward resets the
    // text.
    etiqueta->setText(etiqueta->text() + args.Red + " Lista! ");
  }
}

// The arguments are not read: any reward counts, whichever control asked for the ad.
void CoinsController::sumarMonedasPorRecompensa(orb::Object* /*sender*/,
                                                const IncentivadoEventArgs& /*args*/) {
  if (orb::Text* etiqueta = etiquetaBoton()) {
    etiqueta->setText("Mostrar Incentivado Admob (+1 Coin)");
  }
  botonRecompensa->setActive(false);
  sumarMoneda();
}

// Stores the field plus one without reading the store again, so a balance changed elsewhere since
// start would be overwritten.
void CoinsController::sumarMoneda() {
  coins += 1;
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setInt(CoinKeys::kCoins, coins);
  prefs.save();
  mostrarMonedas();
}

void CoinsController::interAbierto(orb::Object* /*sender*/, const InterstitialEventArgs& args) {
  orb::Log::info("CoinsController: Interstitial abierto de " + args.Red);
}

void CoinsController::interCerrado(orb::Object* /*sender*/, const InterstitialEventArgs& args) {
  orb::Log::info("CoinsController: Interstitial cerrado de " + args.Red);
}

void CoinsController::mostrarMonedas() {
  if (orb::Text* texto = gameObject().getComponent<orb::Text>()) {
    texto->setText("Coins: " + std::to_string(coins));
  }
}

// Null without a button or a Text under it, so callers check.
orb::Text* CoinsController::etiquetaBoton() const {
  return botonRecompensa ? botonRecompensa->getComponentInChildren<orb::Text>(true) : nullptr;
}
