/*
 * Shows and hides three child objects in place of ads, picked by their order under this object: 0
 * banner, 1 interstitial, 2 rewarded.
 */
#include "ads/ZeControladorRedSdk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ZeControladorRedSdk::activarHijo(std::size_t indice, bool activo) {
  transform().children().at(indice)->gameObject().setActive(activo);
}

void ZeControladorRedSdk::mostrarBannerEditorTests() {
  activarHijo(0, true);
}

void ZeControladorRedSdk::ocultarBannerEditorTests() {
  activarHijo(0, false);
}

void ZeControladorRedSdk::mostrarInterstitialEditorTests() {
  activarHijo(1, true);
}

void ZeControladorRedSdk::mostrarIncentivadoEditorTests() {
  activarHijo(2, true);
}

void ZeControladorRedSdk::cerrarInterEditorTests() {
  activarHijo(1, false);
  activarHijo(2, false);
}
