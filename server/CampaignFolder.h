#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/Campaign.h"
#include "server/FileCache.h"

namespace orb::server {

// The campaigns kept as a file: ROOT/campaigns.json holds a JSON array of campaign objects,
//   {"_id": "tumbleway", "id_app": 42, "paises": ["ES"], "idiomas": ["es"],
//    "categorias": ["puzzle"], "recursos": [{"id": "tw-banner", "tipo": "Banner",
//    "plataforma": "Android", "pagina": "tumbleway_banner.html"}, ...]}
// "_id" and a resource's "id" are texts or whole numbers; "id_app" is a whole number fitting
// 32 bits; "paises", "idiomas" and "categorias" are optional lists of texts; "plataforma" is an
// optional text; every resource has either "url" or "pagina" (a page name as PageFolder serves
// it, optionally followed by a query), never both. The file is looked at on every request, so an
// edited file is served without a restart; it is parsed once per version and kept in memory. Only
// a plain file is read (see PlainFile). Safe to use from several threads at once.
class CampaignFolder {
 public:
  enum class Lookup {
    Found,     // `campaigns` holds the file's campaigns in file order (none without a file)
    Unusable,  // the file cannot be read, is too large or too deep (see DataFile), is not
               // JSON or breaks the format above
    Refused,   // something that is not a plain file (see PlainFile)
  };

  struct Reply {
    Lookup lookup = Lookup::Unusable;
    std::vector<Campaign> campaigns;
    std::string problem;  // why the file is unusable: "campaigns.json: REASON"
  };

  explicit CampaignFolder(std::filesystem::path root);

  Reply read() const;
  std::filesystem::path file() const;

 private:
  std::filesystem::path root_;
  std::shared_ptr<FileCache<Reply>> cache_ = std::make_shared<FileCache<Reply>>();
};

}  // namespace orb::server
