#pragma once

class PubliController;

// What the mediation controller asks of one ad network. The operations keep this order.
class ZeControladorRed {
 public:
  virtual ~ZeControladorRed() = default;
  virtual void inicializar(PubliController* iac) = 0;
  virtual void mostrarBanner(int indice) = 0;
  virtual void ocultarBanner() = 0;
  virtual void mostrarInterstitial(int indice) = 0;
  virtual void cargarIncentivado() = 0;
  virtual bool isIncentivadoListo(int indice) = 0;
  virtual void mostrarIncentivado(int indice) = 0;
};
