/*
 * Loads and shows the ads of one network and turns the SDK's callbacks into journal entries and
 * controller reports. The ad-unit ids are read in awake, and inicializar stores the controller,
 * which has to happen before any ad is requested because the callbacks report through it. An
 * interstitial is loaded ahead and replaced at each show request, a banner is created when asked
 * for, and a rewarded ad is loaded by a separate call. The interstitial and the last banner index
 * are static, so all instances share them.
 */
#include "ads/ZeAdmobController.h"

#include <exception>

#include "ads/AdJournal.h"
#include "ads/ConsentKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/FirstAdSdk.h"

namespace {

// The network's published test ids.
constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestNative = "ca-app-pub-3940256099942544/2247696110";

orb::FirstAdSdk& sdk() {
  return orb::Service<orb::FirstAdSdk>::get();
}

// Built during static initialisation, which registers the reset without any adapter having to
// exist.
const orb::SharedStateReset kReset{&ZeAdmobController::resetSharedState};

}  // namespace

std::shared_ptr<orb::FirstSdkInterstitial> ZeAdmobController::interstitial;
bool ZeAdmobController::inicializado = false;
int ZeAdmobController::ultimoIndiceBanner = 0;

// These values repeat the definitions above; a new static field needs a line here as well, or it
// would carry its value over a reset.
void ZeAdmobController::resetSharedState() {
  interstitial.reset();
  inicializado = false;
  ultimoIndiceBanner = 0;
}

void ZeAdmobController::awake() {
  // getControladorRed compares this field with the names in the waterfalls, ignoring case, so a
  // network name that differs from it in more than case is not found.
  red = kNetworkId;
  nombrePublico = "Google Admob";
  linkPoliticas = setting("ads.policyFolder", "") + "admob_gdpr.html";
  AdmobAppID = setting("ads.admob.appId", kTestAppId);
  AdmobBanner = setting("ads.admob.banner", kTestBanner);
  AdmobInter = setting("ads.admob.interstitial", kTestInterstitial);
  AdmobIncentivado = setting("ads.admob.rewarded", kTestRewarded);
  AdmobNativo = setting("ads.admob.native", kTestNative);
  AdmobAppID_test = setting("ads.admob.test.appId", kTestAppId);
  AdmobBanner_test = setting("ads.admob.test.banner", kTestBanner);
  AdmobInter_test = setting("ads.admob.test.interstitial", kTestInterstitial);
  AdmobIncentivado_test = setting("ads.admob.test.rewarded", kTestRewarded);
  AdmobNativo_test = setting("ads.admob.test.native", kTestNative);
}

// The flag is shared, so the first instance to start is the one kept across scene loads. It says
// nothing about the SDK, which inicializar starts.
void ZeAdmobController::start() {
  if (!inicializado) {
    orb::dontDestroyOnLoad(&gameObject());
    inicializado = true;
  }
}

// The callback holds a Ref and not a bare this, because the adapter may be gone by the time the
// SDK is ready; get() then gives null and no ad is requested.
void ZeAdmobController::inicializar(PubliController* publicontroller) {
  iac = publicontroller;
  orb::Ref<ZeAdmobController> self(this);
  sdk().initialize([self] {
    if (ZeAdmobController* adapter = self.get()) {
      adapter->RequestInterstitial();
    }
  });
}

// The choice is read again for every request, so a change applies from the next ad loaded. With no
// stored value the default of 1 adds nothing; a stored 0 adds "npa" = "1".
orb::AdRequest ZeAdmobController::buildRequest() const {
  orb::AdRequestBuilder request;
  if (orb::Service<orb::Prefs>::get().getInt(ConsentKeys::kGdprAceptado, 1) != 1) {
    request.addExtra("npa", "1");
  }
  return request.build();
}

// Drops the shared hold on the previous interstitial and starts loading another, so whatever was
// ready before can no longer be shown through this field.
void ZeAdmobController::RequestInterstitial() {
  interstitial = sdk().createInterstitial(AdmobInter);
  interstitial->load(buildRequest());
  subscribeInterstitial(*interstitial);
}

// A failed load is journalled without handing on, since no one may be waiting for the ad. The next
// mostrarInterstitial finds it not loaded and passes the request to the following network then.
void ZeAdmobController::subscribeInterstitial(orb::FirstSdkInterstitial& ad) {
  orb::Ref<ZeAdmobController> self(this);
  ad.on.loaded = [] {
    AdJournal::shared().loadSucceeded(kNetworkId, AdFormat::Interstitial);
    orb::Log::info("aaa: Inter Admob-> HandleAdLoaded event received");
  };
  ad.on.failedToLoad = [](const std::string& message) {
    AdJournal::shared().loadFailed(kNetworkId, AdFormat::Interstitial, message);
    orb::Log::info("aaa: Inter Admob-> HandleFailedToReceiveAd event received with message: " +
                   message);
  };
  ad.on.opening = [self] { self->iac->InterstitialOpened(kNetworkId); };
  ad.on.closed = [self] { self->iac->InterstitialCerrado(kNetworkId); };
  ad.on.leavingApplication = [] {
    orb::Log::info("aaa: Inter Admob-> HandleAdLeavingApplication event received");
  };
}

// Shows the ad loaded earlier or hands on at once; it does not wait for one to load. Both ways end
// with a new request, so that a later call can find an ad ready.
void ZeAdmobController::mostrarInterstitial(int indice) {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
  } else {
    PubliController::cargarSiguienteInter(indice);
  }
  RequestInterstitial();
}

void ZeAdmobController::mostrarBanner(int indice) {
  // The failure callback receives just a message, so the placement index is kept here for it.
  // Being static, it holds the index of the latest banner request.
  ultimoIndiceBanner = indice;
  bannerView = sdk().createBanner(AdmobBanner, orb::AdSize::standardBanner(),
                                  orb::BannerPosition::BottomCenter);
  orb::Ref<ZeAdmobController> self(this);
  bannerView->on.loaded = [] {
    AdJournal::shared().loadSucceeded(kNetworkId, AdFormat::Banner);
    orb::Log::info("aaa: Banner Admob-> HandleAdLoaded");
  };
  bannerView->on.failedToLoad = [self](const std::string& message) {
    AdJournal::shared().loadFailed(kNetworkId, AdFormat::Banner, message);
    orb::Log::info("aaa: Banner Admob-> HandleFailedToReceiveAd: " + message);
    // Continues the walk begun by cargarBanner: the position has already moved past this network,
    // so the step asks the one after it.
    self->iac->cargarSiguienteBanner(ultimoIndiceBanner);
  };
  bannerView->on.opening = [] { orb::Log::info("aaa: Banner Admob-> HandleAdOpened"); };
  bannerView->on.closed = [] { orb::Log::info("aaa: Banner Admob-> HandleAdClosed"); };
  bannerView->on.leavingApplication = [] {
    orb::Log::info("aaa: Banner Admob-> HandleAdLeavingApplication");
  };
  // Loading comes last so that the handlers are in place before a result can arrive.
  bannerView->load(buildRequest());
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
  // Reached even when destroy throws, so a second call returns early and does not try the same
  // banner again.
  bannerView.reset();
}

// The flag is cleared first because the ad it described is being replaced; it turns true again in
// handlerIncentivadoListo. The handlers are attached before loading, so an early result is not
// missed.
void ZeAdmobController::cargarIncentivado() {
  incentivadoListo = false;
  rewardedAd = sdk().createRewardedAd(AdmobIncentivado);
  subscribeRewarded(*rewardedAd);
  rewardedAd->load(buildRequest());
}

// Loading and reward go through handlers that also keep incentivadoListo; the other callbacks
// write to the journal and log without touching the adapter, so they need no reference to it.
void ZeAdmobController::subscribeRewarded(orb::FirstSdkRewardedAd& ad) {
  orb::Ref<ZeAdmobController> self(this);
  ad.on.loaded = [self] { self->handlerIncentivadoListo(); };
  ad.on.failedToLoad = [](const std::string& message) {
    AdJournal::shared().loadFailed(kNetworkId, AdFormat::Rewarded, message);
    orb::Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
  };
  ad.on.opening = [] {
    AdJournal::shared().opened(kNetworkId);
    orb::Log::info("aaa: Incentivado Admob-> HandleRewardedAdOpening");
  };
  // An ad that could not be shown is journalled as closed too, with "failed" as the way it ended.
  ad.on.failedToShow = [](const std::string& message) {
    AdJournal::shared().closed(kNetworkId, "failed");
    orb::Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
  };
  ad.on.userEarnedReward = [self] { self->handlerDarRecompensa(); };
  ad.on.closed = [] {
    AdJournal::shared().closed(kNetworkId, "closed");
    orb::Log::info("aaa: Incentivado Admob-> HandleRewardedAdClosed");
  };
}

// The flag is set before the report, so a listener that asks isIncentivadoListo from the event
// gets true.
void ZeAdmobController::handlerIncentivadoListo() {
  AdJournal::shared().loadSucceeded(kNetworkId, AdFormat::Rewarded);
  incentivadoListo = true;
  iac->IncentivadoCargado(kNetworkId);
}

// This follows the SDK's reward callback and not the closing of the ad, so an ad closed without
// that callback pays nothing here.
void ZeAdmobController::handlerDarRecompensa() {
  incentivadoListo = false;
  iac->RecompensaIncentivado(kNetworkId);
}

// The index is ignored because the adapter holds one rewarded ad for all placements.
bool ZeAdmobController::isIncentivadoListo(int /*indice*/) {
  return incentivadoListo;
}

// The flag is cleared whether or not the ad can be shown, and the SDK's own isLoaded decides. If
// nothing is ready, a load is started for a later call and the present request goes to the next
// network.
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
  iac->RecompensaIncentivado(kNetworkId);
}
