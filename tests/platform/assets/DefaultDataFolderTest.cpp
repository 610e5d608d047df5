/*
 * Checks the order in which Resources::defaultDataFolder picks a folder: the setting, then
 * XDG_DATA_HOME, then HOME, then a fallback that needs neither variable. The setting is used as
 * given, while the others get an "orbwright" subfolder.
 */
#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
#include "tests/support/ScopedEnvironment.h"

namespace orb {
namespace {

class DefaultDataFolder : public testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_DATA_HOME", "/xdg/data");
    env_.set("HOME", "/home/player");
  }
  test::ScopedEnvironment env_;
  Settings settings_;
};

TEST_F(DefaultDataFolder, SettingWinsOverTheEnvironment) {
  settings_.set("dataFolder", "/srv/orb");
  EXPECT_EQ(Resources::defaultDataFolder(settings_), "/srv/orb");
}

TEST_F(DefaultDataFolder, XdgDataHomeComesNext) {
  // An empty setting counts as not set.
  settings_.set("dataFolder", "");
  EXPECT_EQ(Resources::defaultDataFolder(settings_), "/xdg/data/orbwright");
}

TEST_F(DefaultDataFolder, HomeIsUsedWhenXdgDataHomeIsUnsetEmptyOrRelative) {
  // A relative value is skipped just like an empty one.
  for (const char* xdg : {"", "relative/data"}) {
    env_.set("XDG_DATA_HOME", xdg);
    EXPECT_EQ(Resources::defaultDataFolder(settings_), "/home/player/.local/share/orbwright");
  }
  env_.unset("XDG_DATA_HOME");
  EXPECT_EQ(Resources::defaultDataFolder(settings_), "/home/player/.local/share/orbwright");
}

TEST_F(DefaultDataFolder, UserDatabaseHomeStandsInForAMissingHome) {
  env_.unset("XDG_DATA_HOME");
  env_.unset("HOME");
  // This result depends on the account running the test, so only its form is checked.
  std::filesystem::path folder = Resources::defaultDataFolder(settings_);
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_EQ(folder.filename(), "orbwright");
}

}  // namespace
}  // namespace orb
