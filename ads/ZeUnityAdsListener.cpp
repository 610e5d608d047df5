/*
 * Turns SDK events into calls on PubliController's shared instance, which must be set before the
 * first error, start or finish arrives. It keeps no state of its own: the banner index to continue
 * from is a static field of the network controller.
 */
#include "ads/ZeUnityAdsListener.h"

#include "ads/AdJournal.h"
#include "ads/PubliController.h"
#include "ads/ZeUnityAdsController.h"
#include "platform/core/Log.h"

void ZeUnityAdsListener::onReady(const std::string& placementId) {
  orb::Log::info("aaa: Unity Ads-> Anuncio listo: " + placementId);
}

void ZeUnityAdsListener::onError(const std::string& message) {
  orb::Log::info("aaa: Unity Ads-> Error: " + message);
  // The SDK's error names no placement, so it is journalled as a failed banner load.
  AdJournal::shared().loadFailed(ZeUnityAdsController::kNetworkId, AdFormat::Banner, message);
  PubliController::publiController->cargarSiguienteBanner(ZeUnityAdsController::ultimoIndiceBanner);
}

void ZeUnityAdsListener::onStarted(const std::string& /*placementId*/) {
  PubliController::publiController->InterstitialOpened(ZeUnityAdsController::kNetworkId);
}

void ZeUnityAdsListener::onFinished(const std::string& placementId, orb::ShowResult result) {
  // An interstitial is reported closed whatever its result; the result matters only for the
  // rewarded placement below.
  if (placementId == ZeUnityAdsController::kInterstitialPlacement) {
    PubliController::publiController->InterstitialCerrado(ZeUnityAdsController::kNetworkId);
    return;
  }
  if (placementId != ZeUnityAdsController::kRewardedPlacement) {
    return;
  }
  // Journalled for each rewarded result, before the switch. Only Finished grants the reward; a
  // skipped or failed video just logs a warning.
  AdJournal::shared().closed(ZeUnityAdsController::kNetworkId, orb::toString(result));
  switch (result) {
    case orb::ShowResult::Finished:
      PubliController::publiController->RecompensaIncentivado(ZeUnityAdsController::kNetworkId);
      break;
    case orb::ShowResult::Skipped:
      orb::Log::warning("aaa: Unity Ads-> El usuario se ha saltado el vídeo incentivado");
      break;
    case orb::ShowResult::Failed:
      orb::Log::warning("aaa: Unity Ads-> El vídeo incentivado no ha terminado por un error");
      break;
  }
}
