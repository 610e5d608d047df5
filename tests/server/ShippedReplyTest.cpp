/*
 * Checks the app-data reply stored for the app id in the shipped settings, since the game depends
 * on its fields. One helper fetches the reply through the server's folder class and unwraps it;
 * another sorts the placement numbers by kind. The tests then look at the spacing and categories,
 * the set of placements, and the networks each placement names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ShippedData.h"
#include "server/AppDataFolder.h"
#include "server/AppId.h"

namespace orb::server::test {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// The shipped reply as the game reads it: the object between the array's brackets.
nlohmann::json shippedReply() {
  const auto id = parseAppId(shippedAppId());
  if (!id) {
    // ADD_FAILURE is used because the ASSERT macros cannot return a value from a function. The
    // empty result is a JSON null, which fails the is_object check or makes at() throw in the
    // callers.
    ADD_FAILURE() << "the shipped appId is no app id: " << shippedAppId();
    return {};
  }
  const AppDataFolder::Reply reply = AppDataFolder(kShippedAssets / "server").reply(*id);
  if (reply.lookup != AppDataFolder::Lookup::Found) {
    ADD_FAILURE() << "no usable reply for the shipped appId " << *id;
    return {};
  }
  // Drops the array's brackets, the first and last character of the body.
  return nlohmann::json::parse(reply.body.substr(1, reply.body.size() - 2));
}

// The placement numbers of each kind, in reply order: the last dash-separated piece of the id.
std::map<std::string, std::vector<int>> numbersByKind(const nlohmann::json& placements) {
  std::map<std::string, std::vector<int>> numbers;
  for (const auto& p : placements) {
    std::string kind = p.at("nombre_ubicacion").get<std::string>();
    for (char& c : kind) {
      // Lower case brings "Banner" and "banner" under one key. The cast to unsigned char is needed
      // because tolower is undefined for negative values.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string id = p.at("id_ubicacion").get<std::string>();
    // An id ending in "-2" gives 2. Without a dash, rfind gives npos, and npos + 1 wraps to 0, so
    // the whole id is read as the number; stoi throws if it finds none.
    numbers[kind].push_back(std::stoi(id.substr(id.rfind('-') + 1)));
  }
  return numbers;
}

TEST(ShippedReplyTest, TheShippedAppHasAReplyWithTheSpacingAndCategories) {
  EXPECT_NE(shippedAppId(), "0");
  const nlohmann::json reply = shippedReply();
  ASSERT_TRUE(reply.is_object());
  EXPECT_GT(reply.at("tiempo_entre_inter").get<int>(), 0);
  const auto spacings = reply.at("tiempo_entre_inters").get<std::vector<int>>();
  // A list holding a single 0 is refused like an empty one, as it would set no spacing at all.
  EXPECT_FALSE(spacings.empty() || spacings == std::vector<int>{0});
  EXPECT_FALSE(reply.at("categories").get<std::vector<std::string>>().empty());
}

TEST(ShippedReplyTest, ConfiguresTwoInterstitialsABannerAndARewardedPlacement) {
  const nlohmann::json placements = shippedReply().at("ubicaciones");
  const auto numbers = numbersByKind(placements);
  // The map sorts its keys, so the kinds come in alphabetical order whatever the reply's order.
  // The numbers within a kind keep the reply's order, so interstitial 2 before 1 would fail.
  EXPECT_THAT(numbers, ElementsAre(std::pair{std::string("banner"), std::vector{1}},
                                   std::pair{std::string("incentivado"), std::vector{1}},
                                   std::pair{std::string("interstitial"), std::vector{1, 2}}));
}

TEST(ShippedReplyTest, EveryWaterfallNamesOnlyTheThreeNetworksAndTogetherTheyNameAll) {
  const std::set<std::string> networks{"Admob", "Unity", "Nuestra"};
  std::set<std::string> named;
  // The reply needs a name of its own: a loop over part of a temporary would run on after that
  // temporary was destroyed.
  const nlohmann::json reply = shippedReply();
  for (const auto& p : reply.at("ubicaciones")) {
    const auto waterfall = p.at("orden_redes").get<std::vector<std::string>>();
    EXPECT_FALSE(waterfall.empty()) << p.dump();
    for (const std::string& name : waterfall) {
      EXPECT_TRUE(networks.count(name)) << name << " in " << p.dump();
      named.insert(name);
    }
    // The pattern has to match the whole text, for example "320x50px".
    EXPECT_THAT(p.at("resolucion_ubicacion").get<std::string>(), MatchesRegex("[0-9]+x[0-9]+px"));
    EXPECT_TRUE(p.at("ignorarTiempos").is_boolean());
  }
  // Each name was checked against the set above, so equality adds the other half: no network is
  // left unused.
  EXPECT_EQ(named, networks);
}

}  // namespace
}  // namespace orb::server::test
