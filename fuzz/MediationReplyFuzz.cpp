// Reads arbitrary bytes as the mediation server's app-data reply, sorting its placements into the
// controller's tables, and checks what must hold whatever the server sent.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/core/SharedStateReset.h"

namespace {

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

// The reply may replace entries but never changes a table's length, and each placement's
// waterfall is the one in the waterfall table.
void checkKind(const std::vector<PubliController::Waterfall>& cascadas,
               const std::vector<ZeUbicacion>& tabla, std::size_t length) {
  check(cascadas.size() == length && tabla.size() == length);
  for (std::size_t i = 0; i < length; ++i) {
    check(cascadas[i] == tabla[i].orden);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orb::Log::clear();
  orb::resetSharedState();
  PubliController controlador;
  controlador.ordenPorDefectoInters = {"Admob-Unity-Nuestra", "Nuestra-Admob"};
  controlador.inicializarVariablesPorDefecto();

  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const bool usable = controlador.readAppDataReply(body);

  checkKind(controlador.ordenBanners, PubliController::ubicacionesBanners, 1);
  checkKind(controlador.ordenInters, PubliController::ubicacionesInters, 2);
  checkKind(controlador.ordenIncentivados, PubliController::ubicacionesIncentivados, 1);
  checkKind(controlador.ordenNativos, PubliController::ubicacionesNativos, 1);
  check(usable || !orb::Log::entries().empty());
  check(!controlador.tiempos_entre_inters || !controlador.tiempos_entre_inters->empty());
  return 0;
}
