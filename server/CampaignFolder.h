#pragma once

#include <filesystem>
#include <vector>

#include "server/Campaign.h"

namespace orb::server {

// The campaigns kept as a file: ROOT/campaigns.json holds a JSON array of campaign objects,
//   {"_id": "tumbleway", "id_app": 42, "paises": ["ES"], "idiomas": ["es"],
//    "categorias": ["puzzle"], "recursos": [{"id": "tw-banner", "tipo": "Banner",
//    "plataforma": "Android", "pagina": "tumbleway_banner.html"}, ...]}
// "_id" and a resource's "id" are texts or whole numbers; "id_app" is a whole number fitting
// 32 bits; "paises", "idiomas" and "categorias" are optional lists of texts; "plataforma" is an
// optional text; every resource has either "url" or "pagina" (a page name as PageFolder serves
// it, optionally followed by a query), never both. The file is read on every request, so an
// edited file is served without a restart. Safe to use from several threads at once.
class CampaignFolder {
 public:
  enum class Lookup {
    Found,     // `campaigns` holds the file's campaigns in file order (none without a file)
    Unusable,  // the file cannot be read, is not JSON or breaks the format above
  };

  struct Reply {
    Lookup lookup = Lookup::Unusable;
    std::vector<Campaign> campaigns;
  };

  explicit CampaignFolder(std::filesystem::path root);

  Reply read() const;
  std::filesystem::path file() const;

 private:
  std::filesystem::path root_;
};

}  // namespace orb::server
