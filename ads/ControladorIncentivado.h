#pragma once

#include "ads/IncentivadoEventArgs.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

// Counts the rewarded ads the networks have reported ready, so that screens offering one can
// tell whether to enable their offer. Lives for the whole run once started.
class ControladorIncentivado : public orb::Behaviour {
 public:
  // The relay that started last.
  static orb::Ref<ControladorIncentivado> _Instance;
  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  int incentivados_cargados = 0;

  int getIncentivadosCargados() const { return incentivados_cargados; }
  // Counts afresh from 0 and asks every network to preload a rewarded ad.
  static void recargarIncentivados();

  void incentivadoCargado(orb::Object* sender, const IncentivadoEventArgs& args);

 protected:
  // Needs the mediation controller's shared instance to exist already.
  void start() override;
  void onDestroy() override;
};
