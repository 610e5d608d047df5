/*
 * Answers a request for campaigns by parsing the query, reading the campaign file, selecting from
 * its campaigns and writing the chosen ones as JSON. The query is checked first, so a bad one gets
 * 400 without the file being read. Pages become full addresses through a prefix the caller
 * supplies, which pagesAddress can make from a Host header.
 */
#include "server/CampaignEndpoint.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "server/CampaignQuery.h"
#include "server/CampaignSelection.h"

namespace orb::server {
namespace {

using nlohmann::ordered_json;

constexpr std::size_t kLongestHost = 255;

bool hostCharacter(char c) {
  // The cast is needed because isalnum is undefined for negative char values; the colon and
  // brackets admit ports and IPv6 literals.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
         c == '[' || c == ']';
}

ordered_json resourceObject(const CampaignResource& r, const std::string& pagesAddress) {
  return {{"id", r.id},
          {"url", r.page.empty() ? r.url : pagesAddress + r.page},
          {"tipo", r.type},
          {"plataforma", r.platform}};
}

ordered_json campaignObject(const Campaign& c, const std::string& pagesAddress) {
  ordered_json resources = ordered_json::array();
  for (const CampaignResource& r : c.resources) {
    resources.push_back(resourceObject(r, pagesAddress));
  }
  return {{"_id", c.id}, {"id_app", c.appId}, {"recursos", std::move(resources)}};
}

}  // namespace

CampaignEndpoint::CampaignEndpoint(CampaignFolder folder) : folder_(std::move(folder)) {}

EndpointReply CampaignEndpoint::answer(const QueryParams& query,
                                       const std::string& pagesAddress) const {
  const std::optional<CampaignQuery> question = CampaignQuery::parse(query);
  if (!question) {
    return {400, {}};
  }
  const CampaignFolder::Reply file = folder_.read();
  if (file.lookup == CampaignFolder::Lookup::Refused) {
    return {404, {}};
  }
  if (file.lookup == CampaignFolder::Lookup::Unusable) {
    return EndpointReply::failed(file.problem);
  }
  ordered_json reply = ordered_json::array();
  for (const Campaign& campaign : selectCampaigns(file.campaigns, *question)) {
    reply.push_back(campaignObject(campaign, pagesAddress));
  }
  // Bytes that are not valid UTF-8 go out as U+FFFD, where the default handler would throw.
  return {200, reply.dump(-1, ' ', false, ordered_json::error_handler_t::replace)};
}

std::string CampaignEndpoint::pagesAddress(std::string_view host, const std::string& fallback) {
  // A slash, an @ or a blank is no host character, so "a/b" gives the fallback while "shop:8080"
  // is used.
  if (host.empty() || host.size() > kLongestHost ||
      !std::all_of(host.begin(), host.end(), hostCharacter)) {
    return fallback;
  }
  return "http://" + std::string(host) + "/";
}

}  // namespace orb::server
