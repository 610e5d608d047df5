// Set-up: the app-data request to the mediation server and the initialisation of the adapters.

#include <exception>
#include <stdexcept>

#include "ads/PubliController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"

// The path is joined to the base with no separator, so the "mediation.server" setting has to end
// with its own slash.
std::string PubliController::appDataAddress() const {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  const std::string base = settings == nullptr ? "" : settings->getString("mediation.server");
  return base + "get_app_cliente?id=" + std::to_string(idApp) + "&version=" + versionApp +
         "&user=admin";
}

// Adapters are set up after a good reply. If the request fails or the reply is refused, this task
// leaves manejadoresRedes unset, and scene loads and adapter lookups then do nothing useful.
orb::Task PubliController::leerDatosApp() {
  const std::string url = appDataAddress();
  orb::Log::info("aaa PubliController: Pidiendo los datos de la app: " + url);
  const orb::HttpResponse response = co_await orb::Service<orb::Http>::get().get(url);
  if (response.error != orb::HttpError::None) {
    orb::Log::warning("aaa PubliController: No se pudieron pedir los datos de la app: " +
                      response.errorText);
    co_return;
  }
  if (readAppDataReply(response.body)) {
    inicializarControladoresRedes();
  }
}

void PubliController::inicializarControladoresRedes() {
  // The table gets one slot per configured object, so slot i belongs to controladoresRedes[i];
  // cargarIncentivado relies on this. A slot whose set-up fails before the assignment stays empty,
  // which is why readers test get() for null.
  manejadoresRedes.emplace(controladoresRedes.size());
  for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
    // The try block sits inside the loop so that one network's failure does not keep the others
    // from starting.
    try {
      orb::GameObject& object = *controladoresRedes[i];
      ZeControladorRedParent* adapter = object.getComponent<ZeControladorRedParent>();
      if (adapter == nullptr) {
        throw std::runtime_error("el objeto " + object.name() +
                                 " no lleva ningún ZeControladorRed");
      }
      (*manejadoresRedes)[i] = adapter;
      // The slot is filled first, so the adapter can already be found by name if its
      // initialisation leads back to the controller.
      adapter->inicializar(this);
    } catch (const std::exception& e) {
      orb::Log::error(
          std::string("aaa PubliController-110: Error en Controladores Redes, no se puede cargar "
                      "el ZeControladorRed. ") +
          e.what());
    }
  }
  orb::Log::info("aaa PubliController: Redes inicializadas: " +
                 std::to_string(controladoresRedes.size()));
  if (onNetworksInitialized) {
    onNetworksInitialized();
  }
}
