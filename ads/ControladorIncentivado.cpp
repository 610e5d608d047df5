/*
 * Keeps a running count of the rewarded ads reported as loaded. start() publishes the instance and
 * subscribes to the mediation controller's event, incentivadoCargado() adds one per report, and
 * recargarIncentivados() restarts the count.
 */
#include "ads/ControladorIncentivado.h"

#include "ads/PubliController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SharedStateReset.h"

orb::Ref<ControladorIncentivado> ControladorIncentivado::_Instance;

namespace {

const orb::SharedStateReset kReset{&ControladorIncentivado::resetSharedState};

}  // namespace

void ControladorIncentivado::resetSharedState() {
  _Instance = nullptr;
}

void ControladorIncentivado::start() {
  _Instance = this;
  orb::dontDestroyOnLoad(&gameObject());
  PubliController::publiController->OnIncentivadoCargado.subscribe(
      this, &ControladorIncentivado::incentivadoCargado);
}

void ControladorIncentivado::onDestroy() {
  // The controller may already be gone at shutdown, so it is checked before unsubscribing.
  if (PubliController* controller = PubliController::publiController.get()) {
    controller->OnIncentivadoCargado.unsubscribe(this, &ControladorIncentivado::incentivadoCargado);
  }
}

void ControladorIncentivado::incentivadoCargado(orb::Object* /*sender*/,
                                                const IncentivadoEventArgs& args) {
  orb::Log::info("aaab: Incentivado Cargado: " + args.Red);
  ++incentivados_cargados;
}

void ControladorIncentivado::recargarIncentivados() {
  // Needs a started instance. The count is cleared before the request, so that reports arriving
  // during the call are kept.
  _Instance->incentivados_cargados = 0;
  PubliController::publiController->cargarIncentivado();
  orb::Log::info("aaab: Recargando Incentivados");
}
