/*
 * Plays focus and quit requests into a TestHost and checks what they cause: preferences written
 * out, background handlers called, the device's quit flag raised. Requests, scripted for a
 * numbered frame or queued directly, take effect only when host.step() runs a frame, so the tests
 * check the state on both sides of a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/ScriptedInput.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using At = ScriptedInput::At;

// The system's requests, played by a script through the test host's own input stage.
class HostRequestTest : public ::testing::Test {
 protected:
  TestHost host;
  // Must follow host, whose input it is built on.
  ScriptedInput script{host.input()};
};

TEST_F(HostRequestTest, LosingFocusFlushesThePreferencesInThatFrameAndRegainingItDoesNot) {
  host.prefs().setInt("nivel", 3);
  script.loseFocus(At::frame(2)).gainFocus(At::frame(3));
  host.step();
  EXPECT_FALSE(host.host().inBackground());
  // Reopening the preferences shows what has been stored, not what is held in memory; after frame
  // 1 the value is not there yet.
  EXPECT_FALSE(host.reopenPrefs()->hasKey("nivel"));
  host.step();
  EXPECT_TRUE(host.host().inBackground());
  EXPECT_EQ(host.reopenPrefs()->getInt("nivel", 0), 3);

  host.prefs().setInt("Coins", 5);
  host.step();
  EXPECT_FALSE(host.host().inBackground());
  EXPECT_FALSE(host.reopenPrefs()->hasKey("Coins"));
}

TEST_F(HostRequestTest, OnlyAChangeOfFocusReachesTheBackgroundHandlers) {
  std::vector<bool> calls;
  host.host().onBackground([&calls](bool background) { calls.push_back(background); });
  // The host starts in the foreground, so frame 1 changes nothing, and neither does the repeated
  // loss in frame 3. Frames 2 and 4 give true and false, and frame 5 gives both, since two changes
  // in one frame are not merged.
  script.gainFocus(At::frame(1))
      .loseFocus(At::frame(2))
      .loseFocus(At::frame(3))
      .gainFocus(At::frame(4))
      .loseFocus(At::frame(5))
      .gainFocus(At::frame(5));
  host.step(5);
  EXPECT_THAT(calls, ElementsAre(true, false, true, false));
}

TEST_F(HostRequestTest, AQuitRequestReachesTheDeviceInItsFrame) {
  script.requestQuit(At::frame(3));
  host.step(2);
  EXPECT_FALSE(host.device().quitRequested());
  host.step();
  EXPECT_TRUE(host.device().quitRequested());
  EXPECT_TRUE(script.finished());
}

TEST_F(HostRequestTest, RequestsQueuedDirectlyApplyAtTheNextFrame) {
  host.input().queueFocusLost();
  host.input().queueQuitRequest();
  EXPECT_FALSE(host.host().inBackground());
  EXPECT_FALSE(host.device().quitRequested());
  host.step();
  EXPECT_TRUE(host.host().inBackground());
  EXPECT_TRUE(host.device().quitRequested());
}

}  // namespace
}  // namespace orb::test
