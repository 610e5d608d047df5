// The campaign feed: the request to the house-ad server and the reading of its reply.

#include <string>
#include <utility>

#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"

namespace {

// Fetches the house campaigns and turns the reply into slots. `solicitarCampanyas` needs `iac` and
// its category list in place before it starts; it builds the address, awaits the response and
// stores what `GetCampanyasFromJson` reads. That reader goes down through each campaign to its
// resources, and a campaign without usable resources ends the reading. A failed request leaves
// `campanyas` as it was.
std::string campaignServer() {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  if (settings == nullptr) {
    return {};
  }
  // The second setting serves as the default for the first.
  return settings->getString(ZeNuestraController::kServerSetting,
                             settings->getString("mediation.server"));
}

// Missing fields become empty text, so a resource is not rejected here whatever its node lacks.
ZeCampanya::ResourceRef readResource(const orb::Json& node) {
  return std::make_shared<const ZeRecurso>(node.getString("id", ""), node.getString("url", ""),
                                           node.getString("tipo", ""),
                                           node.getString("plataforma", ""));
}

// A campaign with its resources; none when its "recursos" are missing, null, empty or neither
// an array nor an object.
std::optional<ZeCampanya> readCampaign(const orb::Json& node) {
  if (!node.isObject()) {
    return std::nullopt;
  }
  const orb::Json resourcesNode = node["recursos"];
  if (!resourcesNode.isArray() && !resourcesNode.isObject()) {
    return std::nullopt;
  }
  std::optional<std::vector<ZeCampanya::ResourceRef>> resources =
      ZeNuestraController::GetRecursosFromJson(resourcesNode);
  if (!resources) {
    return std::nullopt;
  }
  // A campaign without an id or a target app is still kept, as "0" and -1.
  return ZeCampanya(node.getString("_id", "0"), node.getInt("id_app", -1), std::move(*resources));
}

}  // namespace

std::string ZeNuestraController::campaignRequestAddress() const {
  std::string address = campaignServer() + "get_campanas_cliente?pais=" + PubliController::pais +
                        "&idioma=" + PubliController::idioma;
  // Each category adds its own pair: "a" and "b" give "&categorias[]=a&categorias[]=b". Without a
  // list the address is still complete, just without categories.
  if (iac && iac->categories) {
    for (const std::string& category : *iac->categories) {
      address += "&categorias[]=" + category;
    }
  }
  return address + "&plataforma=" + kPlatform +
         "&user=admin&id=" + std::to_string(ZeAnaliticaController::IDApp) +
         "&version=" + ZeAnaliticaController::Version;
}

orb::Task ZeNuestraController::solicitarCampanyas() {
  if (!iac || !iac->categories) {
    orb::Log::info("aaa ZeNuestraController: Sin categorías no se piden campañas");
    co_return;
  }
  const std::string address = campaignRequestAddress();
  orb::Log::info("aaa ZeNuestraController: Pidiendo campañas: " + address);
  const orb::HttpResponse response = co_await orb::Service<orb::Http>::get().get(address);
  // An error page is no campaign list, whatever it holds.
  if (!response.ok()) {
    orb::Log::warning("aaa ZeNuestraController: No se pudieron pedir las campañas: " +
                      std::to_string(response.status) + " " + response.errorText);
    co_return;
  }
  // A successful reply replaces the earlier list even when it holds no campaigns, which leaves
  // none. The cursor is not reset here; `findResource` checks it against the new size.
  campanyas = GetCampanyasFromJson(orb::Json::parse(response.body));
  // Counts slots, the empty ones included, so it can exceed the number of usable campaigns.
  orb::Log::info("aaa ZeNuestraController: Campañas recibidas: " +
                 std::to_string(campanyas ? campanyas->size() : 0));
}

// Sized for all children up front, so the result keeps the reply's length: with four children and
// the third unusable, slots 0 and 1 are filled and 2 and 3 stay empty.
std::optional<ZeNuestraController::CampaignSlots> ZeNuestraController::GetCampanyasFromJson(
    const orb::Json& node) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  CampaignSlots result(node.size());
  std::size_t slot = 0;
  for (const orb::Json child : node) {
    std::optional<ZeCampanya> campaign = readCampaign(child);
    if (!campaign) {
      // The campaigns read so far stay; this slot and every later one stay empty.
      break;
    }
    result[slot++] = std::move(campaign);
  }
  return result;
}

// Keeps the order of the reply. Returning none for an empty node is what makes `readCampaign` turn
// the campaign down.
std::optional<std::vector<ZeCampanya::ResourceRef>> ZeNuestraController::GetRecursosFromJson(
    const orb::Json& node) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  std::vector<ZeCampanya::ResourceRef> resources;
  resources.reserve(node.size());
  for (const orb::Json child : node) {
    resources.push_back(readResource(child));
  }
  return resources;
}
