// Choosing a campaign and a resource for a display, and the page address that reports it.

#include <string>
#include <vector>

#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"

namespace {

using Formato = ZeNuestraController::Formato;

// Decides which page a display loads and what that page reports about itself. `direccionPara`
// takes a campaign resource when `buscarRecurso` finds one, otherwise one of the default pages,
// and attaches the query from `parametros` in either case. The state shared between displays is
// `indiceCampanya`: a search moves it whatever the format, so a banner also changes where the next
// interstitial starts looking.
ZeCampanya::Recurso sortear(const ZeCampanya& campanya, Formato formato) {
  switch (formato) {
    case Formato::Banner:
      return campanya.getBanner();
    case Formato::Interstitial:
      return campanya.getInter();
    case Formato::Incentivado:
      return campanya.getIncentivado();
  }
  return nullptr;
}

const std::vector<ZeUbicacion>& ubicaciones(Formato formato) {
  switch (formato) {
    case Formato::Banner:
      return PubliController::ubicacionesBanners;
    case Formato::Interstitial:
      return PubliController::ubicacionesInters;
    case Formato::Incentivado:
      // The rewarded table is returned after the switch, which also gives the function a result
      // for a value outside the enum.
      break;
  }
  return PubliController::ubicacionesIncentivados;
}

std::string carpetaPorDefecto() {
  // Settings are optional here: without the service the folder is left blank and the default page
  // goes by its file name alone.
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  return settings == nullptr ? std::string()
                             : settings->getString(ZeNuestraController::kAjustePaginasPorDefecto);
}

}  // namespace

// Looks for the next campaign that has something for this format. With two filled slots, the
// cursor at 0 and only slot 1 holding a match, it passes slot 0, returns the resource of slot 1
// and leaves the cursor back at 0.
std::optional<ZeNuestraController::Hallazgo> ZeNuestraController::buscarRecurso(Formato formato) {
  if (!campanyas) {
    return std::nullopt;
  }
  const auto ranuras = static_cast<std::int32_t>(campanyas->size());
  for (std::int32_t intentos = 0; intentos <= ranuras; ++intentos) {
    // An empty slot stops the search where it is: the cursor stays on it.
    if (indiceCampanya < 0 || indiceCampanya >= ranuras) {
      return std::nullopt;
    }
    const std::optional<ZeCampanya>& campanya =
        (*campanyas)[static_cast<std::size_t>(indiceCampanya)];
    // Since the cursor does not move, later searches stop here as well and displays use the
    // default pages for as long as the list and cursor stay as they are.
    if (!campanya) {
      return std::nullopt;
    }
    ZeCampanya::Recurso recurso = sortear(*campanya, formato);
    // Advances on a miss as well as on a hit, and returns to 0 after the last slot.
    indiceCampanya = indiceCampanya + 1 >= ranuras ? 0 : indiceCampanya + 1;
    if (recurso != nullptr) {
      return Hallazgo{recurso, Origen{campanya->id_app, recurso->id, campanya->id}};
    }
  }
  return std::nullopt;
}

// Repeats the range and empty-slot checks because the default banner calls it just after a search
// that may have failed on them.
std::int32_t ZeNuestraController::appDestinoEnCursor() const {
  if (!campanyas || indiceCampanya < 0 ||
      static_cast<std::size_t>(indiceCampanya) >= campanyas->size()) {
    return -1;
  }
  const std::optional<ZeCampanya>& campanya =
      (*campanyas)[static_cast<std::size_t>(indiceCampanya)];
  return campanya ? campanya->id_app : -1;
}

std::string ZeNuestraController::parametros(Formato formato, int indice,
                                            const Origen& origen) const {
  const std::vector<ZeUbicacion>& tabla = ubicaciones(formato);
  // Negative indices are ruled out first, as the cast to an unsigned type would turn them into
  // huge ones.
  if (indice < 0 || static_cast<std::size_t>(indice) >= tabla.size()) {
    orb::Log::warning("aaa ZeNuestraController: No existe la ubicación " + std::to_string(indice) +
                      "; la página va sin parámetros");
    return {};
  }
  // Starts with "&", so it can only follow an address that already has its "?" and a first pair.
  return "&app_origen=" + std::to_string(ZeAnaliticaController::IDApp) +
         "&version_app=" + ZeAnaliticaController::Version +
         "&app_destino=" + std::to_string(origen.appDestino) +
         "&id_ubicacion=" + tabla[static_cast<std::size_t>(indice)].id +
         "&id_recurso=" + origen.idRecurso + "&id_campanya=" + origen.idCampanya +
         "&idioma=" + PubliController::idioma + "&pais=" + PubliController::pais +
         "&plataforma=" + kPlataforma + "&id_dispositivo=" + ZeAnaliticaController::id_telefono;
}

std::string ZeNuestraController::direccionPagina(const std::string& url,
                                                 const std::string& parametros) {
  // An address that already has a query is extended with "&"; a second "?" would not start a new
  // one.
  const char* union_ = url.find('?') == std::string::npos ? "?" : "&";
  return url + union_ + "enviar_eventos=true" + parametros;
}

std::string ZeNuestraController::direccionPorDefecto(Formato formato, int indice) const {
  const std::string carpeta = carpetaPorDefecto();
  switch (formato) {
    case Formato::Banner:
      // The default banner names the app of the campaign under the cursor as its target, or -1
      // when there is none.
      return direccionPagina(
          carpeta + "defaultBannerAndroid.html",
          parametros(formato, indice, Origen{appDestinoEnCursor(), "bannerDefecto", "defecto"}));
    case Formato::Interstitial:
    case Formato::Incentivado:
      break;
  }
  const char* pagina = formato == Formato::Interstitial ? "defaultInterAndroid.html"
                                                        : "defaultIncentivadoAndroid.html";
  return carpeta + pagina + "?enviar_eventos=true" +
         parametros(formato, indice, Origen{-1, "interPorDefecto", "CampanyaPorDefecto"});
}

// Each call may advance the cursor, so asking twice for the same format and placement can give two
// different addresses.
std::string ZeNuestraController::direccionPara(Formato formato, int indice) {
  if (std::optional<Hallazgo> hallazgo = buscarRecurso(formato)) {
    return direccionPagina(hallazgo->recurso->url, parametros(formato, indice, hallazgo->origen));
  }
  return direccionPorDefecto(formato, indice);
}
