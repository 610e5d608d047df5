/*
 * Checks that checkSettings refuses an appId that is not a whole number, with the reason in error,
 * and that it completes server addresses in place. The settings passed in are therefore both input
 * and result, and the log tells whether one was changed.
 */
#include "app/SettingsCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace {

struct AppIdCase {
  // Empty means the setting is never made, which is accepted; an empty string is a value and is
  // refused.
  std::optional<std::string> appId;
  bool accepted;
};

class AppIdTest : public ::testing::TestWithParam<AppIdCase> {};

TEST_P(AppIdTest, MustBeAWholeNumber) {
  orb::Settings settings;
  if (GetParam().appId) {
    settings.set("appId", *GetParam().appId);
  }
  std::string error;
  EXPECT_EQ(checkSettings(settings, error), GetParam().accepted);
  if (!GetParam().accepted) {
    // Reads appId without a check, so a case without a value must be an accepted one.
    EXPECT_EQ(error, "the setting appId needs a whole number, not '" + *GetParam().appId + "'");
  }
}

// "41.0" is refused although its value is whole, and so is "41 " for its trailing space.
// 99999999999 is all digits but lies beyond 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, AppIdTest,
                         ::testing::Values(AppIdCase{"41", true}, AppIdCase{std::nullopt, true},
                                           AppIdCase{"4.5", false}, AppIdCase{"41.0", false},
                                           AppIdCase{"abc", false}, AppIdCase{"", false},
                                           AppIdCase{"41 ", false},
                                           AppIdCase{"99999999999", false}));

TEST(SettingsCheckTest, ServerAddressesGetTheirTrailingSlashOnce) {
  orb::Log::clear();
  orb::Settings settings;
  settings.set("mediation.server", "http://m:8/api");
  settings.set("houseads.server", "http://h/");
  settings.set("ads.policyFolder", "http://p");
  std::string error;
  ASSERT_TRUE(checkSettings(settings, error)) << error;
  // The second pass finds the slash already there: it adds no other and logs nothing, which the
  // single entry below confirms.
  ASSERT_TRUE(checkSettings(settings, error)) << error;
  EXPECT_EQ(settings.getString("mediation.server"), "http://m:8/api/");
  EXPECT_EQ(settings.getString("houseads.server"), "http://h/");
  // Not every address is completed: this one keeps its missing slash and is not logged.
  EXPECT_EQ(settings.getString("ads.policyFolder"), "http://p");
  ASSERT_EQ(orb::Log::entries().size(), 1u);
  EXPECT_EQ(orb::Log::entries()[0].level, orb::Log::Level::Info);
  EXPECT_EQ(orb::Log::entries()[0].text,
            "Settings: mediation.server \"http://m:8/api\" ends without \"/\"; using "
            "http://m:8/api/");
}

// Neither value is an address to complete: a slash would turn the word into "embedded/" and the
// empty setting into "/".
TEST(SettingsCheckTest, TheEmbeddedServerAndAnEmptyAddressAreLeftAlone) {
  orb::Log::clear();
  orb::Settings settings;
  settings.set("mediation.server", "embedded");
  settings.set("houseads.server", "");
  std::string error;
  ASSERT_TRUE(checkSettings(settings, error)) << error;
  EXPECT_EQ(settings.getString("mediation.server"), "embedded");
  EXPECT_EQ(settings.getString("houseads.server"), "");
  EXPECT_TRUE(orb::Log::entries().empty());
}

}  // namespace
