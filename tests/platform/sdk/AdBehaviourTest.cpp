#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdBehaviour.h"

namespace orb {
namespace {

TEST(AdBehaviourTest, WithoutSettingsAnAdFillsInOneFrameAndStaysUntilClosed) {
  const AdBehaviour b = AdBehaviour::fromSettings(Settings{}, "sdk.first", "interstitial");
  EXPECT_TRUE(b.fill);
  EXPECT_EQ(b.loadFrames, 1);
  EXPECT_EQ(b.loadError, "");
  EXPECT_EQ(b.showError, "");
  EXPECT_EQ(b.outcome, ShowResult::Finished);
  EXPECT_EQ(b.closeAfterSeconds, 0);
}

TEST(AdBehaviourTest, AFormatKeyWinsOverTheSdkWideKeyWhichServesTheOtherFormats) {
  Settings settings;
  settings.set("sdk.first.fill", "false");
  settings.set("sdk.first.closeAfterSeconds", "5");
  settings.set("sdk.first.rewarded.fill", "true");
  settings.set("sdk.first.rewarded.loadFrames", "4");
  settings.set("sdk.first.rewarded.loadError", "Network error");
  settings.set("sdk.first.rewarded.showError", "Renderer lost");
  settings.set("sdk.first.rewarded.outcome", "Skipped");
  const AdBehaviour rewarded = AdBehaviour::fromSettings(settings, "sdk.first", "rewarded");
  EXPECT_TRUE(rewarded.fill);
  EXPECT_EQ(rewarded.loadFrames, 4);
  EXPECT_EQ(rewarded.loadError, "Network error");
  EXPECT_EQ(rewarded.showError, "Renderer lost");
  EXPECT_EQ(rewarded.outcome, ShowResult::Skipped);
  EXPECT_EQ(rewarded.closeAfterSeconds, 5);
  // No banner key is set, so `fill` comes from the SDK-wide `false`, while `loadFrames` is the
  // default 1: the 4 belongs to the rewarded format and must not leak into this one.
  const AdBehaviour banner = AdBehaviour::fromSettings(settings, "sdk.first", "banner");
  EXPECT_FALSE(banner.fill);
  EXPECT_EQ(banner.loadFrames, 1);
}

TEST(AdBehaviourTest, OutOfRangeValuesAreClampedAndAnUnknownOutcomeIsLoggedAsFinished) {
  // Emptied first so that the message found at the end can only come from this test.
  Log::clear();
  Settings settings;
  // A load takes at least one frame, so -3 becomes 1; a close delay may be zero, so -1 becomes 0.
  settings.set("sdk.second.video.loadFrames", "-3");
  settings.set("sdk.second.video.closeAfterSeconds", "-1");
  settings.set("sdk.second.video.outcome", "exploded");
  const AdBehaviour b = AdBehaviour::fromSettings(settings, "sdk.second", "video");
  EXPECT_EQ(b.loadFrames, 1);
  EXPECT_EQ(b.closeAfterSeconds, 0);
  EXPECT_EQ(b.outcome, ShowResult::Finished);
  EXPECT_TRUE(Log::contains("\"sdk.second.video.outcome\""));
}

TEST(AdBehaviourTest, ShowResultsReadBackFromTheirNamesInAnyCase) {
  for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
    EXPECT_EQ(parseShowResult(toString(r)), r);
  }
  EXPECT_EQ(parseShowResult("FAILED"), ShowResult::Failed);
  // An unknown name gives no value here; turning it into `Finished` happens only when settings are
  // read.
  EXPECT_EQ(parseShowResult("done"), std::nullopt);
}

}  // namespace
}  // namespace orb
