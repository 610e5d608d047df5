#pragma once

#include <vector>

#include "server/Campaign.h"
#include "server/CampaignQuery.h"

namespace orb::server {

// The campaigns a query gets, in file order. A campaign is chosen when all of these hold:
// - it promotes another app than the one asking (its id_app is not the query's id);
// - its country list is empty or holds the query's country;
// - its language list is empty or holds the query's language;
// - its category list is empty or shares a category with the query;
// - at least one of its resources is for the query's platform (a resource without a platform is
//   for every platform).
// Texts compare without regard to ASCII case. A chosen campaign keeps only the resources for the
// query's platform, in file order, so no campaign goes out without resources.
std::vector<Campaign> selectCampaigns(const std::vector<Campaign>& campaigns,
                                      const CampaignQuery& query);

}  // namespace orb::server
