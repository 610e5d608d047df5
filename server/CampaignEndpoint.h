#pragma once

#include <string>
#include <string_view>

#include "server/CampaignFolder.h"
#include "server/EndpointReply.h"

namespace orb::server {

// GET get_campanas_cliente?pais=..&idioma=..&categorias[]=..&plataforma=..&user=admin&id=..
// &version=..: the house-ad campaigns for one app.
//   200 with a JSON array of the chosen campaigns (see selectCampaigns), each
//       {"_id": TEXT, "id_app": NUMBER, "recursos": [{"id", "url", "tipo", "plataforma"}, ...]}
//       with every value of a resource a text; "[]" when none is chosen;
//   400, empty, when the query cannot be read (see CampaignQuery::parse);
//   404, empty, when the campaign file is not a plain file (see PlainFile);
//   500, empty, when the campaign file is unusable, with the reason as the reply's problem.
class CampaignEndpoint {
 public:
  static constexpr const char* kPath = "/get_campanas_cliente";

  explicit CampaignEndpoint(CampaignFolder folder);

  // `pagesAddress` is where the client reaches this server's pages, ending in "/"; a resource's
  // page is sent as `pagesAddress` followed by the page.
  EndpointReply answer(const QueryParams& query, const std::string& pagesAddress) const;

  // The pages address for a request whose Host header is `host`: "http://HOST/" when it is a
  // plain host name or address with an optional port, else `fallback`.
  static std::string pagesAddress(std::string_view host, const std::string& fallback);

 private:
  CampaignFolder folder_;
};

}  // namespace orb::server
