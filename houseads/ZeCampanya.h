#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "houseads/ZeRecurso.h"

// One campaign of the house-ad network: the pages that promote one of the studio's apps, sorted
// by format when the campaign is made.
class ZeCampanya {
 public:
  // Shared between `recursos` and the format lists.
  using ResourceRef = std::shared_ptr<const ZeRecurso>;

  // Sorts `recursos`, in order, into the list of the format its `tipo` names.
  ZeCampanya(std::string id, std::int32_t id_app, std::vector<ResourceRef> recursos);

  // A resource of the format drawn uniformly at random, afresh at each call; null when the
  // campaign has none of that format.
  ResourceRef getBanner() const;
  ResourceRef getInter() const;
  ResourceRef getNativo() const;
  ResourceRef getIncentivado() const;

  // Reported as "id_campanya".
  std::string id;
  // The promoted app; reported as "app_destino".
  std::int32_t id_app;
  // Every resource as the server listed it, in reply order.
  std::vector<ResourceRef> recursos;
  std::vector<ResourceRef> banners;
  std::vector<ResourceRef> inters;
  std::vector<ResourceRef> nativos;
  std::vector<ResourceRef> incentivados;

 private:
  static ResourceRef drawFrom(const std::vector<ResourceRef>& list);
};
