// The adapters' reports, raised as the controller's events with the reporting network in `Red`.

#include "ads/AdJournal.h"
#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"

// The journal entry and the analytics count come before the event, so a handler that asks for
// another ad from inside it finds this opening already recorded.
void PubliController::InterstitialOpened(const std::string& red) {
  AdJournal::shared().opened(red);
  MyAnalytic::EventShowInter();
  InterstitialEventArgs args;
  args.setRed(red);
  OnInterstitialOpened.raise(this, args);
}

// The second journal argument says how the ad ended; a rewarded ad that could not be shown passes
// "failed" through the same call.
void PubliController::InterstitialCerrado(const std::string& red) {
  AdJournal::shared().closed(red, "closed");
  InterstitialEventArgs args;
  args.setRed(red);
  OnInterstitialClosed.raise(this, args);
}

void PubliController::IncentivadoCargado(const std::string& red) {
  AdJournal::shared().rewardedLoaded(red);
  orb::Log::info("aaa PubliController-98: Incentivado Cargado: " + red);
  IncentivadoEventArgs args;
  args.setRed(red);
  OnIncentivadoCargado.raise(this, args);
}

// The log line follows the event here, so it is written after raise has returned.
void PubliController::RecompensaIncentivado(const std::string& red) {
  AdJournal::shared().reward(red);
  IncentivadoEventArgs args;
  args.setRed(red);
  DarRecompensaIncentivado.raise(this, args);
  orb::Log::info("aaa PubliController-88: Dar recompensa: " + red);
}
