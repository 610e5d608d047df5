// Choosing a campaign and a resource for a display, and the page address that reports it.

#include <string>
#include <vector>

#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"

namespace {

using Format = ZeNuestraController::Format;

// Turns a format and a placement index into the address a display loads. `pageAddressFor` first
// lets `findResource` draw from the campaigns, which moves the shared cursor, and falls back to a
// default page when nothing is found. Both routes carry a tracking query built from the placement
// tables and an `Origin`. The search has to run before the fallback, since the default banner
// reports the campaign the cursor stands on afterwards.
ZeCampanya::ResourceRef drawFrom(const ZeCampanya& campaign, Format format) {
  switch (format) {
    case Format::Banner:
      return campaign.getBanner();
    case Format::Interstitial:
      return campaign.getInter();
    case Format::Rewarded:
      return campaign.getIncentivado();
  }
  // None of the three formats gets here; `findResource` takes a null result as a campaign without
  // that format.
  return nullptr;
}

const std::vector<ZeUbicacion>& placementsOf(Format format) {
  switch (format) {
    case Format::Banner:
      return PubliController::ubicacionesBanners;
    case Format::Interstitial:
      return PubliController::ubicacionesInters;
    case Format::Rewarded:
      // Rewarded leaves the switch to share the final return, so a reference comes back whatever
      // value is passed.
      break;
  }
  return PubliController::ubicacionesIncentivados;
}

std::string defaultPagesFolder() {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  return settings == nullptr ? std::string()
                             : settings->getString(ZeNuestraController::kDefaultPagesSetting);
}

}  // namespace

// Moves the cursor on before looking at the drawn resource, so the next display starts after the
// campaign used here. With three filled slots, the cursor at 1 and no resource of the format, it
// tries 1, 2, 0 and 1 again and leaves the cursor at 2.
std::optional<ZeNuestraController::Found> ZeNuestraController::findResource(Format format) {
  if (!campanyas) {
    return std::nullopt;
  }
  const auto slots = static_cast<std::int32_t>(campanyas->size());
  // An empty list still enters the loop once, but the range check ends it before a slot is read.
  for (std::int32_t tries = 0; tries <= slots; ++tries) {
    // An empty slot stops the search where it is: the cursor stays on it.
    if (indiceCampanya < 0 || indiceCampanya >= slots) {
      return std::nullopt;
    }
    const std::optional<ZeCampanya>& campaign =
        (*campanyas)[static_cast<std::size_t>(indiceCampanya)];
    if (!campaign) {
      return std::nullopt;
    }
    ZeCampanya::ResourceRef resource = drawFrom(*campaign, format);
    indiceCampanya = indiceCampanya + 1 >= slots ? 0 : indiceCampanya + 1;
    if (resource != nullptr) {
      return Found{resource, Origin{campaign->id_app, resource->id, campaign->id}};
    }
  }
  return std::nullopt;
}

// Reads without moving the cursor; -1 stands for no list, a cursor out of range or an empty slot.
std::int32_t ZeNuestraController::targetAppAtCursor() const {
  if (!campanyas || indiceCampanya < 0 ||
      static_cast<std::size_t>(indiceCampanya) >= campanyas->size()) {
    return -1;
  }
  const std::optional<ZeCampanya>& campaign =
      (*campanyas)[static_cast<std::size_t>(indiceCampanya)];
  return campaign ? campaign->id_app : -1;
}

std::string ZeNuestraController::trackingParameters(Format format, int indice,
                                                    const Origin& origin) const {
  const std::vector<ZeUbicacion>& table = placementsOf(format);
  // Checked before the table is indexed; a bad index costs the page its tracking query, not the
  // display.
  if (indice < 0 || static_cast<std::size_t>(indice) >= table.size()) {
    orb::Log::warning("aaa ZeNuestraController: No existe la ubicación " + std::to_string(indice) +
                      "; la página va sin parámetros");
    return {};
  }
  return "&app_origen=" + std::to_string(ZeAnaliticaController::IDApp) +
         "&version_app=" + ZeAnaliticaController::Version +
         "&app_destino=" + std::to_string(origin.targetApp) +
         "&id_ubicacion=" + table[static_cast<std::size_t>(indice)].id +
         "&id_recurso=" + origin.resourceId + "&id_campanya=" + origin.campaignId +
         "&idioma=" + PubliController::idioma + "&pais=" + PubliController::pais +
         "&plataforma=" + kPlatform + "&id_dispositivo=" + ZeAnaliticaController::id_telefono;
}

// `parameters` must be empty or start with "&", as it follows a complete pair: "a.html" becomes
// "a.html?enviar_eventos=true&...", and "a.html?x=1" becomes "a.html?x=1&enviar_eventos=true&...".
std::string ZeNuestraController::pageAddress(const std::string& url,
                                             const std::string& parameters) {
  const char* joiner = url.find('?') == std::string::npos ? "?" : "&";
  return url + joiner + "enviar_eventos=true" + parameters;
}

std::string ZeNuestraController::defaultPageAddress(Format format, int indice) const {
  const std::string folder = defaultPagesFolder();
  switch (format) {
    case Format::Banner:
      return pageAddress(
          folder + "defaultBannerAndroid.html",
          trackingParameters(format, indice,
                             Origin{targetAppAtCursor(), "bannerDefecto", "defecto"}));
    case Format::Interstitial:
    case Format::Rewarded:
      break;
  }
  const char* page = format == Format::Interstitial ? "defaultInterAndroid.html"
                                                    : "defaultIncentivadoAndroid.html";
  // Both full-screen formats report target app -1 and the same resource and campaign ids; the page
  // file tells them apart.
  return folder + page + "?enviar_eventos=true" +
         trackingParameters(format, indice, Origin{-1, "interPorDefecto", "CampanyaPorDefecto"});
}

std::string ZeNuestraController::pageAddressFor(Format format, int indice) {
  if (std::optional<Found> found = findResource(format)) {
    return pageAddress(found->resource->url, trackingParameters(format, indice, found->origin));
  }
  return defaultPageAddress(format, indice);
}
