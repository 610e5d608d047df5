// The page margins and the close-button layout, in the pixels of the screen the pages cover.

#include <cmath>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

// `pixels` of the screen in the canvas's units.
float inCanvasUnits(int pixels, float pixelsPerUnit) {
  return static_cast<float>(pixels) / pixelsPerUnit;
}

void placeButton(orb::GameObject* button, int screenHeight, float pixelsPerUnit) {
  if (button == nullptr) {
    return;
  }
  if (auto* rect = button->getComponent<orb::RectTransform>()) {
    const float side = inCanvasUnits(screenHeight / 16, pixelsPerUnit);
    const float inset = inCanvasUnits(screenHeight / 32, pixelsPerUnit);
    rect->sizeDelta = {side, side};
    rect->anchoredPosition = {inset, -inset};
  }
}

}  // namespace

// Gives the height in real pixels for the page margins, together with the divisor that
// inCanvasUnits needs for anything placed on the canvas.
ZeNuestraController::ScreenMetrics ZeNuestraController::screenMetrics() const {
  const orb::Canvas* canvas = gameObject().getComponent<orb::Canvas>();
  const orb::Vec2 reference = canvas != nullptr
                                  ? orb::Vec2{canvas->referenceWidth, canvas->referenceHeight}
                                  : orb::Input::kReferenceScreen;
  const orb::Screen* screen = orb::Service<orb::Screen>::tryGet();
  if (screen == nullptr) {
    // A run without a screen: the canvas's reference resolution stands in for it.
    return {static_cast<int>(reference.y), 1.0f};
  }
  return {static_cast<int>(screen->size().y), screen->scaleFrom(reference)};
}

// The factor applies to pixels and the result is truncated: a height of 1920 gives 1785.6, stored
// as 1785.
orb::WebViewMargins ZeNuestraController::bannerMargins() const {
  return {0, static_cast<int>(screenMetrics().height * 0.93), 0, 0};
}

// Uses the same whole-pixel division as the side of the close button in placeButton, so the margin
// and the button stay equal in height; change both together.
orb::WebViewMargins ZeNuestraController::fullScreenMargins() const {
  return {0, screenMetrics().height / 16, 0, 0};
}

void ZeNuestraController::ajustarBotonCerrar() {
  const ScreenMetrics screen = screenMetrics();
  placeButton(botonCerrarInterstitial.get(), screen.height, screen.pixelsPerUnit);
  placeButton(botonCerrarIncentivado.get(), screen.height, screen.pixelsPerUnit);
  if (contadorIncentivadoTexto) {
    // The height is divided as an integer first, and the unit value is then rounded: 1920 / 60 is
    // 32 pixels, which at 1.5 pixels per unit is 21.33 and becomes size 21.
    contadorIncentivadoTexto->setFontSize(
        static_cast<int>(std::lround(inCanvasUnits(screen.height / 60, screen.pixelsPerUnit))));
  }
}
