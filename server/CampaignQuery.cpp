/*
 * Turns the query parameters into a CampaignQuery, or into nothing when a required one does not
 * come exactly once or the id is no app id.
 */
#include "server/CampaignQuery.h"

#include "server/AppId.h"

namespace orb::server {
namespace {

// The value of a parameter that must come exactly once.
std::optional<std::string> single(const QueryParams& query, const std::string& name) {
  if (query.count(name) != 1) {
    return std::nullopt;
  }
  return query.find(name)->second;
}

}  // namespace

std::optional<CampaignQuery> CampaignQuery::parse(const QueryParams& query) {
  const auto country = single(query, "pais");
  const auto language = single(query, "idioma");
  const auto platform = single(query, "plataforma");
  const auto id = single(query, "id");
  // A missing id and a malformed one both leave appId empty, so the test below covers the two.
  const std::optional<std::int32_t> appId = id ? parseAppId(*id) : std::nullopt;
  if (!country || !language || !platform || !appId) {
    return std::nullopt;
  }
  CampaignQuery parsed{*country, *language, {}, *platform, *appId};
  const auto [first, last] = query.equal_range("categorias[]");
  for (auto it = first; it != last; ++it) {
    parsed.categories.push_back(it->second);
  }
  return parsed;
}

}  // namespace orb::server
