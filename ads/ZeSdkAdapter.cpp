#include "ads/ZeSdkAdapter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ZeSdkAdapter::setChildActive(std::size_t index, bool active) {
  transform().children().at(index)->gameObject().setActive(active);
}

void ZeSdkAdapter::mostrarBannerEditorTests() {
  setChildActive(0, true);
}

void ZeSdkAdapter::ocultarBannerEditorTests() {
  setChildActive(0, false);
}

void ZeSdkAdapter::mostrarInterstitialEditorTests() {
  setChildActive(1, true);
}

void ZeSdkAdapter::mostrarIncentivadoEditorTests() {
  setChildActive(2, true);
}

// Switches off children 1 and 2 without asking which was shown; the banner stays as it is.
void ZeSdkAdapter::cerrarInterEditorTests() {
  setChildActive(1, false);
  setChildActive(2, false);
}
