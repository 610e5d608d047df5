/*
 * Filters campaigns in two steps: first the whole campaign by app, country, language and category,
 * then the resources of a chosen one by platform. A campaign left without resources is dropped.
 */
#include "server/CampaignSelection.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace orb::server {
namespace {

bool sameText(std::string_view a, std::string_view b) {
  // Passing both ends makes texts of different length unequal, so "es" does not match "esp".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool holds(const std::vector<std::string>& list, std::string_view text) {
  return std::any_of(list.begin(), list.end(),
                     [text](const std::string& entry) { return sameText(entry, text); });
}

// An empty list restricts nothing.
bool admits(const std::vector<std::string>& list, std::string_view text) {
  return list.empty() || holds(list, text);
}

bool sharesCategory(const Campaign& campaign, const CampaignQuery& query) {
  // A query without categories gets only campaigns without categories, as any_of over an empty
  // list is false.
  return campaign.categories.empty() ||
         std::any_of(
             query.categories.begin(), query.categories.end(),
             [&](const std::string& category) { return holds(campaign.categories, category); });
}

bool chosen(const Campaign& campaign, const CampaignQuery& query) {
  return campaign.appId != query.appId && admits(campaign.countries, query.country) &&
         admits(campaign.languages, query.language) && sharesCategory(campaign, query);
}

}  // namespace

std::vector<Campaign> selectCampaigns(const std::vector<Campaign>& campaigns,
                                      const CampaignQuery& query) {
  std::vector<Campaign> selected;
  for (const Campaign& campaign : campaigns) {
    if (!chosen(campaign, query)) {
      continue;
    }
    // Resources are erased from a copy, because the caller's list is const and keeps its resources
    // for other platforms.
    Campaign kept = campaign;
    std::erase_if(kept.resources, [&](const CampaignResource& r) {
      return !r.platform.empty() && !sameText(r.platform, query.platform);
    });
    if (!kept.resources.empty()) {
      selected.push_back(std::move(kept));
    }
  }
  return selected;
}

}  // namespace orb::server
