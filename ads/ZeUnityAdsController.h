#pragma once

#include <string>

#include "ads/PubliController.h"
#include "ads/ZeSdkAdapter.h"
#include "platform/core/Object.h"

// The "Unity" network, served by the second ad SDK (Service<orb::SecondAdSdk>) through three
// placements of its own, one per format, and one listener (ZeUnityAdsListener) for all of
// them. The game id, public name and policy page come from the settings "ads.unity.gameId",
// "ads.unity.publicName" and "ads.policyFolder" followed by "ads.unity.policyPage".
class ZeUnityAdsController : public ZeSdkAdapter {
 public:
  static constexpr const char* kNetworkId = "Unity";
  static constexpr const char* kInterstitialPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr const char* kBannerPlacement = "banner";

  orb::Ref<PubliController> iac;
  static int ultimoIndiceBanner;
  std::string appID;
  bool modoTest = false;
  bool inicializado = false;

  // The shared fields as a new process starts with them; run by `orb::resetSharedState()`.
  static void resetSharedState();

  void inicializar(PubliController* publiController) override;
  void mostrarBanner(int indice) override;
  void ocultarBanner() override;
  void mostrarInterstitial(int indice) override;
  void cargarIncentivado() override;
  bool isIncentivadoListo(int indice) override;
  void mostrarIncentivado(int indice) override;

  // Reports a reward from this network and closes the stand-in children; nothing calls it, a
  // control may.
  void obtenerRecompensa();

 protected:
  void awake() override;
  void start() override;

 private:
  void bannerCargado();
  void bannerError(const std::string& m);
};
