#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb::server {

// One house-ad page of a campaign, as the campaign file lists it.
struct CampaignResource {
  std::string id;
  std::string type;      // "Banner", "Interstitial", "Incentivado", "Nativo"
  std::string platform;  // empty: every platform
  // Exactly one of the two is set: `url`, sent as it is (a web address, or the name of a page
  // the game keeps among its own assets); or `page`, a page of this server's page folder, sent
  // as the server's address followed by it (it may carry a query: "full.html?formato=vertical").
  std::string url;
  std::string page;
};

// One campaign: the app it promotes, who may see it, and its pages. An empty list of countries,
// languages or categories restricts nothing.
struct Campaign {
  std::string id;
  std::int32_t appId = 0;
  std::vector<std::string> countries;
  std::vector<std::string> languages;
  std::vector<std::string> categories;
  std::vector<CampaignResource> resources;
};

}  // namespace orb::server
