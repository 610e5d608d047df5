/*
 * Drives one ad SDK for banners, interstitials and rewarded videos. inicializar has to run first:
 * it stores the controller that openings are reported to, starts the SDK, adds the listener and
 * preloads an interstitial. Banner loads answer through callbacks given with each request. Other
 * SDK events go to the listener, which reaches the mediation controller by its shared instance and
 * reads ultimoIndiceBanner from this class.
 */
#include "ads/ZeUnityAdsController.h"

#include <memory>

#include "ads/AdJournal.h"
#include "ads/ZeUnityAdsListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/sdk/SecondAdSdk.h"

namespace {

orb::SecondAdSdk& sdk() {
  return orb::Service<orb::SecondAdSdk>::get();
}

const orb::SharedStateReset kReset{&ZeUnityAdsController::resetSharedState};

}  // namespace

int ZeUnityAdsController::ultimoIndiceBanner = 0;

void ZeUnityAdsController::resetSharedState() {
  ultimoIndiceBanner = 0;
}

void ZeUnityAdsController::awake() {
  red = kNetworkId;
  nombrePublico = setting("ads.unity.publicName", "Unity");
  // Joined without a separator, so the folder setting must bring its own slash: "docs/" gives
  // "docs/unity_gdpr.html".
  linkPoliticas =
      setting("ads.policyFolder", "") + setting("ads.unity.policyPage", "unity_gdpr.html");
  appID = setting("ads.unity.gameId", "");
}

void ZeUnityAdsController::start() {
  if (!inicializado) {
    orb::dontDestroyOnLoad(&gameObject());
    inicializado = true;
  }
}

void ZeUnityAdsController::inicializar(PubliController* publiController) {
  iac = publiController;
  sdk().initialize(appID, modoTest);
  sdk().addListener(std::make_shared<ZeUnityAdsListener>());
  sdk().load(kInterstitialPlacement);
}

void ZeUnityAdsController::mostrarBanner(int indice) {
  // Stored before the load, because the listener's onError continues the banner waterfall from
  // this value.
  ultimoIndiceBanner = indice;
  sdk().setBannerPosition(orb::BannerPosition::BottomCenter);
  orb::Ref<ZeUnityAdsController> self(this);
  orb::SecondAdSdk::BannerLoadCallbacks callbacks;
  callbacks.loaded = [self] { self->bannerCargado(); };
  callbacks.error = [self](const std::string& m) { self->bannerError(m); };
  sdk().loadBanner(kBannerPlacement, std::move(callbacks));
}

void ZeUnityAdsController::bannerCargado() {
  sdk().showBanner(kBannerPlacement);
}

void ZeUnityAdsController::bannerError(const std::string& m) {
  orb::Log::info("aaa: Unity Ads-> Error cargando el banner: " + m);
}

void ZeUnityAdsController::ocultarBanner() {
  sdk().hideBanner();
}

void ZeUnityAdsController::mostrarInterstitial(int indice) {
  // When unready, the same index goes on to the next network and no opening is reported.
  if (!sdk().isReady(kInterstitialPlacement)) {
    PubliController::cargarSiguienteInter(indice);
    return;
  }
  iac->InterstitialOpened(kNetworkId);
  sdk().show(kInterstitialPlacement);
  // Requests the next interstitial straight away; after inicializar, this is the one place here
  // that loads it.
  sdk().load(kInterstitialPlacement);
}

// inicializar preloads only the interstitial, so a rewarded video is requested here.
void ZeUnityAdsController::cargarIncentivado() {
  sdk().load(kRewardedPlacement);
}

bool ZeUnityAdsController::isIncentivadoListo(int /*indice*/) {
  return sdk().isReady(kRewardedPlacement);
}

// An unready video is journalled and logged, with no move to another network. The reward is
// granted by the listener once the video has finished, not here.
void ZeUnityAdsController::mostrarIncentivado(int /*indice*/) {
  if (sdk().isReady(kRewardedPlacement)) {
    sdk().show(kRewardedPlacement);
  } else {
    AdJournal::shared().notReady(kNetworkId);
    orb::Log::info("aaa: Unity Ads-> El vídeo incentivado no está listo");
  }
}

void ZeUnityAdsController::obtenerRecompensa() {
  iac->RecompensaIncentivado(kNetworkId);
  cerrarInterEditorTests();
}
