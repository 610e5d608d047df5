#pragma once

#include <memory>
#include <string>

#include "ads/PubliController.h"
#include "ads/ZeSdkAdapter.h"
#include "platform/core/Object.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/FirstSdkBanner.h"
#include "platform/sdk/FirstSdkInterstitial.h"
#include "platform/sdk/FirstSdkRewardedAd.h"

// The "Admob" network, served by the first ad SDK (Service<orb::FirstAdSdk>). Asks for
// non-personalised ads unless the user accepted personalised ones ("GDPR_Aceptado" = 1, the
// default), and hands a request on to the next network when it has nothing ready or its banner
// fails. Ad-unit ids come from the settings "ads.admob.*" (the ones for test builds from
// "ads.admob.test.*"), each defaulting to the network's published test id; the policy page is
// "ads.policyFolder" followed by "admob_gdpr.html".
class ZeAdmobController : public ZeSdkAdapter {
 public:
  static constexpr const char* kNetworkId = "Admob";

  orb::Ref<PubliController> iac;
  // Shared by every instance: the interstitial being loaded or ready, replaced at each show.
  static std::shared_ptr<orb::FirstSdkInterstitial> interstitial;
  std::shared_ptr<orb::FirstSdkBanner> bannerView;
  std::shared_ptr<orb::FirstSdkRewardedAd> rewardedAd;
  std::string AdmobAppID, AdmobBanner, AdmobInter, AdmobIncentivado, AdmobNativo;
  std::string AdmobAppID_test, AdmobBanner_test, AdmobInter_test, AdmobIncentivado_test,
      AdmobNativo_test;
  static bool inicializado;
  static int ultimoIndiceBanner;
  bool incentivadoListo = false;

  // The shared fields as a new process starts with them; run by `orb::resetSharedState()`.
  static void resetSharedState();

  void inicializar(PubliController* publicontroller) override;
  void mostrarBanner(int indice) override;
  void ocultarBanner() override;
  void mostrarInterstitial(int indice) override;
  void cargarIncentivado() override;
  bool isIncentivadoListo(int indice) override;
  void mostrarIncentivado(int indice) override;

  void RequestInterstitial();
  // Reports a reward from this network; nothing calls it, a control may.
  void obtenerRecompensa();

 protected:
  void awake() override;
  void start() override;

 private:
  orb::AdRequest buildRequest() const;
  void subscribeInterstitial(orb::FirstSdkInterstitial& ad);
  void subscribeRewarded(orb::FirstSdkRewardedAd& ad);
  void handlerIncentivadoListo();
  void handlerDarRecompensa();
};
