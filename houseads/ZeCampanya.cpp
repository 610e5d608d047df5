/*
 * Splits a campaign's resources into one list per format at construction, so that each getter is a
 * single random draw from its own list. The lists share the resources with recursos and are not
 * updated if recursos changes later.
 */
#include "houseads/ZeCampanya.h"

#include <utility>

#include "platform/core/Random.h"

ZeCampanya::ZeCampanya(std::string id, std::int32_t id_app, std::vector<ResourceRef> recursos)
    : id(std::move(id)), id_app(id_app), recursos(std::move(recursos)) {
  // The parameter of the same name has been moved from, so the member must be named through this.
  for (const ResourceRef& resource : this->recursos) {
    if (resource == nullptr) {
      continue;
    }
    if (resource->tipo == "Banner") {
      banners.push_back(resource);
    } else if (resource->tipo == "Interstitial") {
      inters.push_back(resource);
    } else if (resource->tipo == "Nativo") {
      nativos.push_back(resource);
    } else if (resource->tipo == "Incentivado") {
      // A resource with any other tipo stays in recursos alone and is never drawn.
      incentivados.push_back(resource);
    }
  }
}

ZeCampanya::ResourceRef ZeCampanya::drawFrom(const std::vector<ResourceRef>& list) {
  // An empty list has no valid index to draw, so this check must come first.
  if (list.empty()) {
    return nullptr;
  }
  return list[static_cast<std::size_t>(orb::Random::range(0, static_cast<int>(list.size())))];
}

ZeCampanya::ResourceRef ZeCampanya::getBanner() const {
  return drawFrom(banners);
}

ZeCampanya::ResourceRef ZeCampanya::getInter() const {
  return drawFrom(inters);
}

ZeCampanya::ResourceRef ZeCampanya::getNativo() const {
  return drawFrom(nativos);
}

ZeCampanya::ResourceRef ZeCampanya::getIncentivado() const {
  return drawFrom(incentivados);
}
