#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "ads/ZeControladorRedParent.h"
#include "platform/core/GameObject.h"

namespace orb::test {

// An ad network for tests: records what the controller asks of it and serves or hands on as the
// test sets it up, the way a real adapter does.
class FakeRed : public ZeControladorRedParent {
 public:
  explicit FakeRed(std::string nombre) { red = std::move(nombre); }

  // What the network has ready.
  bool interListo = true;
  bool incentivadoListo = true;
  // Throws from ocultarBanner / cargarIncentivado, as a broken SDK binding would.
  bool fallaAlOcultar = false;
  bool fallaAlPrecargar = false;

  PubliController* iac = nullptr;
  int inicializaciones = 0;
  std::vector<int> banners, inters, incentivados;
  int ocultados = 0;
  int precargas = 0;

  void inicializar(PubliController* controlador) override {
    iac = controlador;
    ++inicializaciones;
  }
  void mostrarBanner(int indice) override { banners.push_back(indice); }
  void ocultarBanner() override {
    if (fallaAlOcultar) {
      throw std::runtime_error("banner roto");
    }
    ++ocultados;
  }
  void mostrarInterstitial(int indice) override {
    if (!interListo) {
      PubliController::cargarSiguienteInter(indice);
      return;
    }
    inters.push_back(indice);
  }
  void cargarIncentivado() override {
    if (fallaAlPrecargar) {
      throw std::runtime_error("sdk roto");
    }
    ++precargas;
  }
  bool isIncentivadoListo(int /*indice*/) override { return incentivadoListo; }
  void mostrarIncentivado(int indice) override {
    if (!incentivadoListo) {
      PubliController::cargarSiguienteIncentivado(indice);
      return;
    }
    incentivados.push_back(indice);
  }

  // The SDK reports the banner of the last request failed.
  void fallarBanner() { iac->cargarSiguienteBanner(banners.back()); }
  // The SDK reports the last rewarded ad watched to the end.
  void terminarIncentivado() { iac->RecompensaIncentivado(red); }

 protected:
  void start() override { dontDestroyOnLoad(&gameObject()); }
};

}  // namespace orb::test
