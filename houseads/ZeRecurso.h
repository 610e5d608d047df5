#pragma once

#include <string>

// One house-ad page of a campaign, as the house-ad server lists it.
class ZeRecurso {
 public:
  ZeRecurso(std::string id, std::string url, std::string tipo, std::string plataforma);

  // Reported back in page addresses as "id_recurso".
  std::string id;
  // A web address beginning with "http", or the file name of a page among the read-only assets.
  std::string url;
  // "Banner", "Interstitial", "Incentivado" or "Nativo", exactly; anything else is no format.
  std::string tipo;
  // Kept as the server sent it; nothing chooses by it.
  std::string plataforma;
};
