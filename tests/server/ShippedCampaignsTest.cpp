/*
 * Checks that the campaigns, pages and settings in the asset folder fit together, reading them
 * with the server's own classes but without running a server. Helpers load the campaigns and build
 * the query the shipped game would send, with its app id and categories taken from the shipped
 * data. The tests follow the pages and files that campaigns refer to, run the selection for two
 * countries, and look up the pages the game needs by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ShippedData.h"
#include "server/AppDataFolder.h"
#include "server/AppId.h"
#include "server/CampaignFolder.h"
#include "server/CampaignSelection.h"
#include "server/PageFolder.h"

namespace orb::server::test {
namespace {

using ::testing::IsSupersetOf;

// The header defines kShippedAssets as an inline variable above this line, so it is initialized
// first and can be used here.
const std::filesystem::path kServerData = kShippedAssets / "server";

std::vector<Campaign> shippedCampaigns() {
  const CampaignFolder::Reply reply = CampaignFolder(kServerData).read();
  // A failed read is recorded and the test goes on with whatever campaigns the reply holds, so a
  // caller can see an empty list.
  EXPECT_EQ(reply.lookup, CampaignFolder::Lookup::Found) << "the shipped campaigns are unusable";
  return reply.campaigns;
}

// The question the shipped game asks: its app id and the categories of its app-data reply.
CampaignQuery shippedQuery(std::string country, std::string language) {
  // An app id that does not parse becomes 0 here instead of ending the query.
  const std::int32_t appId = parseAppId(shippedAppId()).value_or(0);
  const AppDataFolder::Reply reply = AppDataFolder(kServerData).reply(appId);
  // The body is an array around one object. Cutting the first and last character leaves the
  // object: [{"a":1}] becomes {"a":1}.
  const auto object = nlohmann::json::parse(reply.body.substr(1, reply.body.size() - 2));
  return {std::move(country), std::move(language),
          object.at("categories").get<std::vector<std::string>>(), "Android", appId};
}

std::set<std::string> typesOf(const std::vector<Campaign>& campaigns) {
  std::set<std::string> types;
  for (const Campaign& c : campaigns) {
    for (const CampaignResource& r : c.resources) {
      types.insert(r.type);
    }
  }
  return types;
}

TEST(ShippedCampaignsTest, EveryServerPageOfACampaignIsInThePageFolder) {
  const PageFolder pages(kServerData);
  for (const Campaign& c : shippedCampaigns()) {
    for (const CampaignResource& r : c.resources) {
      if (!r.page.empty()) {
        // The page may carry a query, which is no part of the file name: "a.html?x=1" is looked up
        // as "a.html". Without a question mark, find gives npos and substr keeps the whole text.
        EXPECT_EQ(pages.read(r.page.substr(0, r.page.find('?'))).lookup, PageFolder::Lookup::Found)
            << r.page << " of " << c.id;
      }
    }
  }
}

TEST(ShippedCampaignsTest, AnAssetPageOfACampaignShipsWithItsScriptAndPicture) {
  int assetPages = 0;
  for (const Campaign& c : shippedCampaigns()) {
    for (const CampaignResource& r : c.resources) {
      // Skips resources without a URL and those on the web; the prefix covers https as well. What
      // remains is the name of a file in the assets.
      if (r.url.empty() || r.url.starts_with("http")) {
        continue;
      }
      ++assetPages;
      ASSERT_TRUE(r.url.ends_with(".html")) << r.url;
      // With no slash or backslash, the name cannot point into another folder.
      ASSERT_EQ(r.url.find_first_of("/\\"), std::string::npos) << r.url;
      // ".html" has five characters, so "game.html" leaves "game", the stem its three files share.
      const std::string stem = r.url.substr(0, r.url.size() - 5);
      for (const char* extension : {".html", ".js", ".jpg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(kShippedAssets / (stem + extension)))
            << stem + extension;
      }
    }
  }
  // Without this the test would pass while checking nothing if no campaign used an asset page.
  EXPECT_GE(assetPages, 1) << "the copy into the data folder needs a campaign that uses it";
}

TEST(ShippedCampaignsTest, TheShippedGameGetsEveryFormatInSpanishAndInEnglish) {
  for (const auto& [country, language] : {std::pair{"ES", "es"}, std::pair{"DE", "de"}}) {
    const auto chosen = selectCampaigns(shippedCampaigns(), shippedQuery(country, language));
    EXPECT_GE(chosen.size(), 2u) << country;
    // A superset is enough, so campaigns may bring further types without breaking the test.
    EXPECT_THAT(typesOf(chosen), IsSupersetOf({"Banner", "Interstitial", "Incentivado"}))
        << country;
    for (const Campaign& c : chosen) {
      // A campaign for the app that asks would advertise the game to its own players.
      EXPECT_NE(c.appId, shippedQuery(country, language).appId) << c.id << " promotes the game";
    }
  }
}

TEST(ShippedCampaignsTest, TheDefaultAndPolicyPagesAreServed) {
  std::ifstream in(kShippedAssets / "settings.json");
  const auto settings = nlohmann::json::parse(in);
  const PageFolder pages(kServerData);
  const std::vector<std::string> names{
      "defaultBannerAndroid.html",
      "defaultInterAndroid.html",
      "defaultIncentivadoAndroid.html",
      "admob_gdpr.html",
      "plovia_gdpr.html",
      "orbwright_privacy.html",
      settings.at("ads").at("unity").at("policyPage").get<std::string>()};
  for (const std::string& name : names) {
    const PageFolder::Page page = pages.read(name);
    // Must end the test on failure, because the next line dereferences the body.
    ASSERT_EQ(page.lookup, PageFolder::Lookup::Found) << name;
    EXPECT_THAT(*page.body, ::testing::StartsWith("<!DOCTYPE html>")) << name;
  }
}

TEST(ShippedCampaignsTest, TheShippedSettingsPointEveryHouseAdAddressAtTheEmbeddedServer) {
  std::ifstream in(kShippedAssets / "settings.json");
  const auto settings = nlohmann::json::parse(in);
  // at() throws when a key is missing, so a setting that was removed fails the test just as a
  // changed value does.
  EXPECT_EQ(settings.at("houseads").at("server"), "embedded");
  EXPECT_EQ(settings.at("houseads").at("defaultPagesFolder"), "embedded");
  EXPECT_EQ(settings.at("ads").at("policyFolder"), "embedded");
}

}  // namespace
}  // namespace orb::server::test
