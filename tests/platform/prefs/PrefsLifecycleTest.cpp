/*
 * Sends a test host to and from the background and shuts it down, then reopens the store to see
 * which events wrote the pending changes.
 */
#include "platform/prefs/PrefsLifecycle.h"

#include <gtest/gtest.h>

#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

TEST(PrefsLifecycleTest, GoingToTheBackgroundFlushesComingBackDoesNot) {
  TestHost host;
  host.prefs().setInt("nivel", 3);
  host.host().setBackground(false);
  // The key is still unsaved here, so the next event has something to flush.
  EXPECT_FALSE(host.reopenPrefs()->hasKey("nivel"));
  host.host().setBackground(true);
  EXPECT_EQ(host.reopenPrefs()->getInt("nivel"), 3);
}

TEST(PrefsLifecycleTest, ShutdownFlushesOnce) {
  TestHost host;
  host.prefs().setString("JoystickAnchor", "Left");
  host.host().shutdown();
  EXPECT_EQ(host.reopenPrefs()->getString("JoystickAnchor"), "Left");
  EXPECT_EQ(host.prefs().pendingChanges(), 0u);
}

}  // namespace
}  // namespace orb::test
