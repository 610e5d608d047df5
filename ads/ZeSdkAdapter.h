#pragma once

#include <cstddef>

#include "ads/ZeControladorRedParent.h"

// An adapter of an ad SDK. Its object carries three switched-off children that stand in for the
// SDK's banner, interstitial and rewarded ads when running without it; nothing calls these
// operations, controls may.
class ZeSdkAdapter : public ZeControladorRedParent {
 public:
  void mostrarBannerEditorTests();
  void ocultarBannerEditorTests();
  void mostrarInterstitialEditorTests();
  void mostrarIncentivadoEditorTests();
  void cerrarInterEditorTests();

 private:
  void setChildActive(std::size_t index, bool active);
};
