/*
 * Checks which override keys count as known, which values a number setting refuses and what is
 * logged about it. The fixture parses a small settings file and applies it to settings, and each
 * test then puts its overrides on top and reads back both the values and the log.
 */
#include "app/SettingOverrides.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

class SettingOverridesTest : public ::testing::Test {
 protected:
  SettingOverridesTest() {
    std::string error;
    // The JSON type decides what counts as a number setting: appId and net.maxRedirects are
    // numbers here, device.locale is a string.
    shipped = *SettingsFile::parse(
        R"({"appId": 41, "net": {"maxRedirects": 3}, "device": {"locale": ""}})", "test", error);
    shipped.applyTo(settings);
    // Cleared last, so the entries a test counts come from its own overrides.
    orb::Log::clear();
  }

  SettingsFile shipped;
  orb::Settings settings;
};

TEST_F(SettingOverridesTest, KnowsTheShippedKeysAndTheFamiliesTheCodeReads) {
  const SettingOverrides overrides(shipped);
  // Only the first two keys are in the fixture's JSON; the others must be known without it.
  for (const char* key :
       {"appId", "net.maxRedirects", "dataFolder", "device.language", "sdk.first.fill",
        "sdk.second.rewarded.loadFrames", "ads.admob.test.banner"}) {
    EXPECT_TRUE(overrides.isKnown(key)) << key;
  }
  // Near misses: a group without a value of its own, a cut-off name, a missing dot, a wrong middle
  // part and wrong case.
  for (const char* key : {"net", "net.maxRedirect", "sdk.firstfill", "sdk.third.fill", "appid"}) {
    EXPECT_FALSE(overrides.isKnown(key)) << key;
  }
}

TEST_F(SettingOverridesTest, ANumberSettingKeepsItsValueWhenGivenSomethingElse) {
  // Overrides apply in order, and a refused one keeps the current value, not the shipped one: 3
  // survives "abc", becomes 2.5, and 2.5 survives "7 " with its trailing space.
  SettingOverrides(shipped).applyTo({{"net.maxRedirects", "abc"},
                                     {"appId", "12"},
                                     {"net.maxRedirects", "2.5"},
                                     {"device.locale", "de_DE"},
                                     {"net.maxRedirects", "7 "}},
                                    settings);
  EXPECT_EQ(settings.getString("net.maxRedirects"), "2.5");
  EXPECT_EQ(settings.getString("appId"), "12");
  EXPECT_EQ(settings.getString("device.locale"), "de_DE");
  ASSERT_EQ(orb::Log::entries().size(), 2u);
  EXPECT_EQ(orb::Log::entries()[0].level, orb::Log::Level::Warning);
  EXPECT_EQ(orb::Log::entries()[0].text,
            "--set net.maxRedirects: \"abc\" is not a number; the setting keeps 3");
  EXPECT_EQ(orb::Log::entries()[1].text,
            "--set net.maxRedirects: \"7 \" is not a number; the setting keeps 2.5");
}

TEST_F(SettingOverridesTest, AnUnknownKeyIsSetButWarnedAbout) {
  SettingOverrides(shipped).applyTo({{"net.maxRedirect", "5"}, {"sdk.first.fill", "false"}},
                                    settings);
  EXPECT_EQ(settings.getString("net.maxRedirect"), "5");
  EXPECT_EQ(settings.getString("sdk.first.fill"), "false");
  // One entry only: sdk.first.fill is not in the fixture's JSON either, but belongs to a known
  // family.
  ASSERT_EQ(orb::Log::entries().size(), 1u);
  EXPECT_EQ(orb::Log::entries()[0].level, orb::Log::Level::Warning);
  EXPECT_EQ(orb::Log::entries()[0].text,
            "--set net.maxRedirect: no part of the game reads this setting (misspelt?)");
}

}  // namespace
