/*
 * Tests which campaigns are selected for a query, using plain values and no files or server. The
 * rule cases start from a campaign without restrictions and a fixed Spanish query, change one of
 * them, and state whether the campaign should still be chosen. The final test passes several
 * campaigns at once to check what single ones cannot show: the order of the result and the
 * trimming of each campaign's resources.
 */
#include "server/CampaignSelection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb::server {
namespace {

using ::testing::ElementsAre;

// Only the id and the platform vary, since the rules tested here look at no other part of a
// resource.
CampaignResource resource(std::string id, std::string platform) {
  return {std::move(id), "Banner", std::move(platform), "", "banner.html"};
}

// Spanish, from Spain, in the puzzle and kids categories, on Android, app 41.
CampaignQuery spanishPuzzleApp() {
  return {"ES", "es", {"puzzle", "kids"}, "Android", 41};
}

// `rule` is printed when the case fails, so it should say which rule is being tried.
struct SelectionCase {
  std::string rule;
  Campaign campaign;
  CampaignQuery query;
  bool chosen;
};

// The baseline that passes every rule: its three lists are empty, its app 42 is not the asking app
// 41, and it has an Android resource. A case that changes one part therefore tests that part
// alone.
Campaign open() {
  return {"c", 42, {}, {}, {}, {resource("r", "Android")}};
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything. The change
// is made to a fresh copy, and cases cannot affect each other.
Campaign with(void (*change)(Campaign&)) {
  Campaign c = open();
  change(c);
  return c;
}

CampaignQuery asking(void (*change)(CampaignQuery&)) {
  CampaignQuery q = spanishPuzzleApp();
  change(q);
  return q;
}

class CampaignSelectionRuleTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(CampaignSelectionRuleTest, ACampaignIsChosenOnlyWhenEveryRuleAdmitsTheQuery) {
  // The list holds one campaign, so the size of the result, 1 or 0, tells whether it was chosen.
  const auto selected = selectCampaigns({GetParam().campaign}, GetParam().query);
  EXPECT_EQ(selected.size(), GetParam().chosen ? 1u : 0u) << GetParam().rule;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CampaignSelectionRuleTest,
    ::testing::Values(
        SelectionCase{"no lists restrict nothing", open(), spanishPuzzleApp(), true},
        SelectionCase{"a listed country in another case", with([](Campaign& c) {
                        // One match in the list is enough, and case is ignored: "mx" does not
                        // match the query's "ES" but "es" does.
                        c.countries = {"mx", "es"};
                      }),
                      spanishPuzzleApp(), true},
        SelectionCase{"an unlisted country", with([](Campaign& c) { c.countries = {"MX"}; }),
                      spanishPuzzleApp(), false},
        SelectionCase{"an empty country meets only open country lists",
                      with([](Campaign& c) { c.countries = {"ES"}; }),
                      asking([](CampaignQuery& q) { q.country = ""; }), false},
        SelectionCase{"a listed language", with([](Campaign& c) { c.languages = {"ES"}; }),
                      spanishPuzzleApp(), true},
        SelectionCase{"an unlisted language", with([](Campaign& c) { c.languages = {"en"}; }),
                      spanishPuzzleApp(), false},
        SelectionCase{"one shared category is enough", with([](Campaign& c) {
                        // "racing" matches nothing in the query, but "Kids" matches "kids", so the
                        // campaign is admitted.
                        c.categories = {"racing", "Kids"};
                      }),
                      spanishPuzzleApp(), true},
        SelectionCase{"no shared category", with([](Campaign& c) { c.categories = {"racing"}; }),
                      spanishPuzzleApp(), false},
        SelectionCase{"a query without categories meets only open category lists",
                      with([](Campaign& c) { c.categories = {"puzzle"}; }),
                      asking([](CampaignQuery& q) { q.categories.clear(); }), false},
        SelectionCase{"a query without categories and an open list", open(),
                      asking([](CampaignQuery& q) { q.categories.clear(); }), true},
        SelectionCase{"never the app that asks", with([](Campaign& c) { c.appId = 41; }),
                      spanishPuzzleApp(), false},
        SelectionCase{"no resource for the platform",
                      with([](Campaign& c) { c.resources = {resource("r", "iOS")}; }),
                      spanishPuzzleApp(), false},
        SelectionCase{"a resource without a platform serves every platform",
                      with([](Campaign& c) { c.resources = {resource("r", "")}; }),
                      asking([](CampaignQuery& q) { q.platform = "iOS"; }), true},
        SelectionCase{"the platform in another case",
                      with([](Campaign& c) { c.resources = {resource("r", "android")}; }),
                      spanishPuzzleApp(), true}));

// Reduces campaigns to their ids in the same order, so a mismatch prints a short list of names.
std::vector<std::string> ids(const std::vector<Campaign>& campaigns) {
  std::vector<std::string> result;
  for (const Campaign& c : campaigns) {
    result.push_back(c.id);
  }
  return result;
}

std::vector<std::string> resourceIds(const Campaign& campaign) {
  std::vector<std::string> result;
  for (const CampaignResource& r : campaign.resources) {
    result.push_back(r.id);
  }
  return result;
}

TEST(CampaignSelectionTest, KeepsFileOrderAndOnlyTheResourcesForThePlatform) {
  // "first" has a resource for Android, one for iOS and one for no particular platform. "skipped"
  // has a usable resource but is limited to FR, so it must leave no gap between its neighbours.
  const std::vector<Campaign> campaigns{
      {"first",
       42,
       {},
       {},
       {},
       {resource("a", "Android"), resource("b", "iOS"), resource("c", "")}},
      {"skipped", 43, {"FR"}, {}, {}, {resource("d", "Android")}},
      {"last", 44, {}, {}, {}, {resource("e", "Android")}}};
  const auto selected = selectCampaigns(campaigns, spanishPuzzleApp());
  EXPECT_THAT(ids(selected), ElementsAre("first", "last"));
  // The check above lets the test continue after a failure, so the size is asserted before the
  // result is indexed.
  ASSERT_EQ(selected.size(), 2u);
  // "b" is dropped because it is for iOS; "c" stays because an empty platform serves every query.
  EXPECT_THAT(resourceIds(selected[0]), ElementsAre("a", "c"));
  EXPECT_EQ(selected[0].appId, 42);
}

}  // namespace
}  // namespace orb::server
