#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/EndpointReply.h"

namespace orb::server {

// The question of GET get_campanas_cliente?pais=..&idioma=..&categorias[]=..&plataforma=..
// &user=admin&id=..&version=..: who asks for campaigns.
struct CampaignQuery {
  std::string country;
  std::string language;
  std::vector<std::string> categories;  // in the order they came; may be none
  std::string platform;
  std::int32_t appId = 0;

  // std::nullopt when "pais", "idioma", "plataforma" or "id" is missing or repeated, or "id" is
  // not an app id (see parseAppId). Empty values are taken as they are; "user" and "version" are
  // not read.
  static std::optional<CampaignQuery> parse(const QueryParams& query);
};

}  // namespace orb::server
