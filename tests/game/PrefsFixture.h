#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/TestHost.h"

// A headless host with a preference store on a file in its data folder, installed as the
// service for the test's length.
class PrefsFixture : public ::testing::Test {
 protected:
  std::filesystem::path prefsFile() const { return host.dataFolder() / "prefs.sqlite"; }

  orb::test::TestHost host;
  orb::Prefs prefs{prefsFile()};
  orb::ScopedService<orb::Prefs> installedPrefs{prefs};
};
