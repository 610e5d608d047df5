#include "ads/ZeAdmobController.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/FirstAdSdk.h"

namespace {

// The network's published test ids.
constexpr const char* kAppIdPrueba = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kBannerPrueba = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kInterPrueba = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kIncentivadoPrueba = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kNativoPrueba = "ca-app-pub-3940256099942544/2247696110";

orb::FirstAdSdk& sdk() {
  return orb::Service<orb::FirstAdSdk>::get();
}

}  // namespace

void ZeAdmobController::resetSharedState() {
  interstitial.reset();
  inicializado = false;
  ultimoIndiceBanner = 0;
}

void ZeAdmobController::awake() {
  red = kRed;
  nombrePublico = "Google Admob";
  linkPoliticas = ajuste("ads.policyFolder", "") + "admob_gdpr.html";
  AdmobAppID = ajuste("ads.admob.appId", kAppIdPrueba);
  AdmobBanner = ajuste("ads.admob.banner", kBannerPrueba);
  AdmobInter = ajuste("ads.admob.interstitial", kInterPrueba);
  AdmobIncentivado = ajuste("ads.admob.rewarded", kIncentivadoPrueba);
  AdmobNativo = ajuste("ads.admob.native", kNativoPrueba);
  AdmobAppID_test = ajuste("ads.admob.test.appId", kAppIdPrueba);
  AdmobBanner_test = ajuste("ads.admob.test.banner", kBannerPrueba);
  AdmobInter_test = ajuste("ads.admob.test.interstitial", kInterPrueba);
  AdmobIncentivado_test = ajuste("ads.admob.test.rewarded", kIncentivadoPrueba);
  AdmobNativo_test = ajuste("ads.admob.test.native", kNativoPrueba);
}

void ZeAdmobController::start() {
  if (!inicializado) {
    orb::dontDestroyOnLoad(&gameObject());
    inicializado = true;
  }
}

void ZeAdmobController::inicializar(PubliController* publicontroller) {
  iac = publicontroller;
  orb::Ref<ZeAdmobController> self(this);
  sdk().initialize([self] {
    if (ZeAdmobController* adaptador = self.get()) {
      adaptador->RequestInterstitial();
    }
  });
}

orb::AdRequest ZeAdmobController::crearPeticion() const {
  orb::AdRequestBuilder peticion;
  if (orb::Service<orb::Prefs>::get().getInt(kClaveConsentimiento, 1) != 1) {
    peticion.addExtra("npa", "1");
  }
  return peticion.build();
}

void ZeAdmobController::RequestInterstitial() {
  interstitial = sdk().createInterstitial(AdmobInter);
  interstitial->load(crearPeticion());
  suscribirInterstitial(*interstitial);
}

void ZeAdmobController::suscribirInterstitial(orb::FirstSdkInterstitial& nuevo) {
  orb::Ref<ZeAdmobController> self(this);
  nuevo.on.loaded = [] { orb::Log::info("aaa: Inter Admob-> HandleAdLoaded event received"); };
  nuevo.on.failedToLoad = [](const std::string& message) {
    orb::Log::info("aaa: Inter Admob-> HandleFailedToReceiveAd event received with message: " +
                   message);
  };
  nuevo.on.opening = [self] { self->iac->InterstitialOpened(kRed); };
  nuevo.on.closed = [self] { self->iac->InterstitialCerrado(kRed); };
  nuevo.on.leavingApplication = [] {
    orb::Log::info("aaa: Inter Admob-> HandleAdLeavingApplication event received");
  };
}

void ZeAdmobController::mostrarInterstitial(int indice) {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
  } else {
    PubliController::cargarSiguienteInter(indice);
  }
  RequestInterstitial();
}

void ZeAdmobController::mostrarBanner(int indice) {
  ultimoIndiceBanner = indice;
  bannerView = sdk().createBanner(AdmobBanner, orb::AdSize::standardBanner(),
                                  orb::BannerPosition::BottomCenter);
  orb::Ref<ZeAdmobController> self(this);
  bannerView->on.loaded = [] { orb::Log::info("aaa: Banner Admob-> HandleAdLoaded"); };
  bannerView->on.failedToLoad = [self](const std::string& message) {
    orb::Log::info("aaa: Banner Admob-> HandleFailedToReceiveAd: " + message);
    self->iac->cargarSiguienteBanner(ultimoIndiceBanner);
  };
  bannerView->on.opening = [] { orb::Log::info("aaa: Banner Admob-> HandleAdOpened"); };
  bannerView->on.closed = [] { orb::Log::info("aaa: Banner Admob-> HandleAdClosed"); };
  bannerView->on.leavingApplication = [] {
    orb::Log::info("aaa: Banner Admob-> HandleAdLeavingApplication");
  };
  bannerView->load(crearPeticion());
}

void ZeAdmobController::ocultarBanner() {
  if (!bannerView) {
    return;
  }
  try {
    bannerView->destroy();
  } catch (const std::exception&) {
    // Hiding is best effort: a banner that cannot be taken down is left as it is.
  }
  bannerView.reset();
}

void ZeAdmobController::cargarIncentivado() {
  incentivadoListo = false;
  rewardedAd = sdk().createRewardedAd(AdmobIncentivado);
  suscribirIncentivado(*rewardedAd);
  rewardedAd->load(crearPeticion());
}

void ZeAdmobController::suscribirIncentivado(orb::FirstSdkRewardedAd& nuevo) {
  orb::Ref<ZeAdmobController> self(this);
  nuevo.on.loaded = [self] { self->handlerIncentivadoListo(); };
  nuevo.on.failedToLoad = [](const std::string& message) {
    orb::Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
  };
  nuevo.on.opening = [] { orb::Log::info("aaa: Incentivado Admob-> HandleRewardedAdOpening"); };
  nuevo.on.failedToShow = [](const std::string& message) {
    orb::Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
  };
  nuevo.on.userEarnedReward = [self] { self->handlerDarRecompensa(); };
  nuevo.on.closed = [] { orb::Log::info("aaa: Incentivado Admob-> HandleRewardedAdClosed"); };
}

void ZeAdmobController::handlerIncentivadoListo() {
  incentivadoListo = true;
  iac->IncentivadoCargado(kRed);
}

void ZeAdmobController::handlerDarRecompensa() {
  incentivadoListo = false;
  iac->RecompensaIncentivado(kRed);
}

bool ZeAdmobController::isIncentivadoListo(int /*indice*/) {
  return incentivadoListo;
}

void ZeAdmobController::mostrarIncentivado(int indice) {
  incentivadoListo = false;
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  orb::Log::info("aaa Incentivado de Admob NO está listo");
  cargarIncentivado();
  PubliController::cargarSiguienteIncentivado(indice);
}

void ZeAdmobController::obtenerRecompensa() {
  iac->RecompensaIncentivado(kRed);
}
