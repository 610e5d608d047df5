// Reads arbitrary bytes as the house-ad server's campaign reply and checks what must hold
// whatever the server sent.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "houseads/ZeNuestraController.h"
#include "platform/json/Json.h"

namespace {

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

// Every resource of a format list is one of the campaign's, of exactly that format.
void checkList(const ZeCampanya& campanya, const std::vector<ZeCampanya::ResourceRef>& lista,
               std::string_view tipo) {
  for (const ZeCampanya::ResourceRef& recurso : lista) {
    check(recurso != nullptr && recurso->tipo == tipo);
    bool listed = false;
    for (const ZeCampanya::ResourceRef& r : campanya.recursos) {
      listed = listed || r == recurso;
    }
    check(listed);
  }
}

void checkCampanya(const ZeCampanya& campanya) {
  check(!campanya.recursos.empty());
  checkList(campanya, campanya.banners, "Banner");
  checkList(campanya, campanya.inters, "Interstitial");
  checkList(campanya, campanya.nativos, "Nativo");
  checkList(campanya, campanya.incentivados, "Incentivado");
  check(campanya.banners.size() + campanya.inters.size() + campanya.nativos.size() +
            campanya.incentivados.size() <=
        campanya.recursos.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const orb::Json raiz =
      orb::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<ZeNuestraController::CampaignSlots> campanyas =
      ZeNuestraController::GetCampanyasFromJson(raiz);
  // A list only from a container with children, one slot per child; once a slot is empty every
  // later one is.
  check(campanyas.has_value() == (raiz.size() > 0));
  if (!campanyas) {
    return 0;
  }
  check(campanyas->size() == raiz.size());
  bool vacia = false;
  for (const std::optional<ZeCampanya>& campanya : *campanyas) {
    vacia = vacia || !campanya;
    check(!vacia || !campanya);
    if (campanya) {
      checkCampanya(*campanya);
    }
  }
  return 0;
}
