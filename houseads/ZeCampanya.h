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
  using Recurso = std::shared_ptr<const ZeRecurso>;

  // Sorts `recursos`, in order, into the list of the format its `tipo` names.
  ZeCampanya(std::string id, std::int32_t id_app, std::vector<Recurso> recursos);

  // A resource of the format drawn uniformly at random, afresh at each call; null when the
  // campaign has none of that format.
  Recurso getBanner() const;
  Recurso getInter() const;
  Recurso getNativo() const;
  Recurso getIncentivado() const;

  // Reported as "id_campanya".
  std::string id;
  // The promoted app; reported as "app_destino".
  std::int32_t id_app;
  // Every resource as the server listed it, in reply order.
  std::vector<Recurso> recursos;
  std::vector<Recurso> banners;
  std::vector<Recurso> inters;
  std::vector<Recurso> nativos;
  std::vector<Recurso> incentivados;

 private:
  static Recurso drawFrom(const std::vector<Recurso>& list);
};
