#include "houseads/ZeCampanya.h"

#include <utility>

#include "platform/core/Random.h"

ZeCampanya::ZeCampanya(std::string id, std::int32_t id_app, std::vector<Recurso> recursos)
    : id(std::move(id)), id_app(id_app), recursos(std::move(recursos)) {
  for (const Recurso& resource : this->recursos) {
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
      incentivados.push_back(resource);
    }
  }
}

ZeCampanya::Recurso ZeCampanya::drawFrom(const std::vector<Recurso>& list) {
  if (list.empty()) {
    return nullptr;
  }
  return list[static_cast<std::size_t>(orb::Random::range(0, static_cast<int>(list.size())))];
}

ZeCampanya::Recurso ZeCampanya::getBanner() const {
  return drawFrom(banners);
}

ZeCampanya::Recurso ZeCampanya::getInter() const {
  return drawFrom(inters);
}

ZeCampanya::Recurso ZeCampanya::getNativo() const {
  return drawFrom(nativos);
}

ZeCampanya::Recurso ZeCampanya::getIncentivado() const {
  return drawFrom(incentivados);
}
