#include "ads/ZeUnityAdsController.h"

#include <memory>

#include "ads/ZeUnityAdsListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/sdk/SecondAdSdk.h"

namespace {

orb::SecondAdSdk& sdk() {
  return orb::Service<orb::SecondAdSdk>::get();
}

}  // namespace

void ZeUnityAdsController::resetSharedState() {
  ultimoIndiceBanner = 0;
}

void ZeUnityAdsController::awake() {
  red = kRed;
  nombrePublico = ajuste("ads.unity.publicName", "Unity");
  linkPoliticas =
      ajuste("ads.policyFolder", "") + ajuste("ads.unity.policyPage", "unity_gdpr.html");
  appID = ajuste("ads.unity.gameId", "");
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
  sdk().load(kPlacementInter);
}

void ZeUnityAdsController::mostrarBanner(int indice) {
  ultimoIndiceBanner = indice;
  sdk().setBannerPosition(orb::BannerPosition::BottomCenter);
  orb::Ref<ZeUnityAdsController> self(this);
  orb::SecondAdSdk::BannerLoadCallbacks callbacks;
  callbacks.loaded = [self] { self->bannerCargado(); };
  callbacks.error = [self](const std::string& m) { self->bannerError(m); };
  sdk().loadBanner(kPlacementBanner, std::move(callbacks));
}

void ZeUnityAdsController::bannerCargado() {
  sdk().showBanner(kPlacementBanner);
}

void ZeUnityAdsController::bannerError(const std::string& m) {
  orb::Log::info("aaa: Unity Ads-> Error cargando el banner: " + m);
}

void ZeUnityAdsController::ocultarBanner() {
  sdk().hideBanner();
}

void ZeUnityAdsController::mostrarInterstitial(int indice) {
  if (!sdk().isReady(kPlacementInter)) {
    PubliController::cargarSiguienteInter(indice);
    return;
  }
  iac->InterstitialOpened(kRed);
  sdk().show(kPlacementInter);
  sdk().load(kPlacementInter);
}

void ZeUnityAdsController::cargarIncentivado() {
  sdk().load(kPlacementIncentivado);
}

bool ZeUnityAdsController::isIncentivadoListo(int /*indice*/) {
  return sdk().isReady(kPlacementIncentivado);
}

void ZeUnityAdsController::mostrarIncentivado(int /*indice*/) {
  if (sdk().isReady(kPlacementIncentivado)) {
    sdk().show(kPlacementIncentivado);
  } else {
    orb::Log::info("aaa: Unity Ads-> El vídeo incentivado no está listo");
  }
}

void ZeUnityAdsController::obtenerRecompensa() {
  iac->RecompensaIncentivado(kRed);
  cerrarInterEditorTests();
}
