#include "houseads/ZeCampanya.h"

#include <utility>

#include "platform/core/Random.h"

ZeCampanya::ZeCampanya(std::string id, std::int32_t id_app, std::vector<Recurso> recursos)
    : id(std::move(id)), id_app(id_app), recursos(std::move(recursos)) {
  for (const Recurso& recurso : this->recursos) {
    if (recurso == nullptr) {
      continue;
    }
    if (recurso->tipo == "Banner") {
      banners.push_back(recurso);
    } else if (recurso->tipo == "Interstitial") {
      inters.push_back(recurso);
    } else if (recurso->tipo == "Nativo") {
      nativos.push_back(recurso);
    } else if (recurso->tipo == "Incentivado") {
      incentivados.push_back(recurso);
    }
  }
}

ZeCampanya::Recurso ZeCampanya::sortear(const std::vector<Recurso>& lista) {
  if (lista.empty()) {
    return nullptr;
  }
  return lista[static_cast<std::size_t>(orb::Random::range(0, static_cast<int>(lista.size())))];
}

ZeCampanya::Recurso ZeCampanya::getBanner() const {
  return sortear(banners);
}

ZeCampanya::Recurso ZeCampanya::getInter() const {
  return sortear(inters);
}

ZeCampanya::Recurso ZeCampanya::getNativo() const {
  return sortear(nativos);
}

ZeCampanya::Recurso ZeCampanya::getIncentivado() const {
  return sortear(incentivados);
}
