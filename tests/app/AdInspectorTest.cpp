/*
 * Checks the in-game panel that shows how ad requests were decided. The fixture sets up two
 * networks and a default interstitial order, starts the ad controller and then creates the
 * inspector; tests make requests and read the panel's text objects by name. Opening is tested both
 * through toggle() and through a long press in a corner of the title screen. The setting that
 * enables the panel is tested without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/PubliController.h"
#include "app/AdInspector.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/sdk/ui/TestAdOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

using ::testing::HasSubstr;

class AdInspectorTest : public MediationTest {
 protected:
  // The networks and the controller are started before the inspector is created, and the step lets
  // it finish starting up before a test toggles it.
  AdInspectorTest() {
    crear({"Admob", "Unity"},
          [](PubliController& c) { c.ordenPorDefectoInters = {"Admob-Unity"}; });
    arrancar();
    inspector = AdInspector::create();
    host.step();
  }
  static std::string shown(const char* name) {
    return GameObject::find(name)->getComponent<Text>()->text();
  }
  // Holds a finger at (x, y) of the reference screen for `seconds`, then lifts it.
  void hold(Vec2 where, double seconds) {
    // The press and the release are queued rather than applied at once, so the final step is
    // needed for the release to be processed before the next hold begins.
    Input& input = host.input();
    input.queuePointerDown(0, where);
    host.run(seconds);
    input.queuePointerUp(0, where);
    host.step();
  }

  AdInspector* inspector = nullptr;
};

TEST_F(AdInspectorTest, ItOpensOverEverythingWithTheDecisionsTheSpacingTheNetworksAndConsent) {
  EXPECT_FALSE(inspector->isOpen());
  EXPECT_EQ(GameObject::find("AdInspectorPanel"), nullptr) << "closed, the panel is inactive";
  // The first request finds Admob not ready and falls to Unity. The second comes 30 seconds later,
  // inside the 60 second spacing, and is refused before any network is asked, which is why both
  // networks show "asked 1" below.
  red(0).interListo = false;
  controlador->mostrarInter(0);
  reloj += 30;
  controlador->mostrarInter(0);
  inspector->toggle();
  host.step();
  ASSERT_TRUE(inspector->isOpen());
  EXPECT_GT(inspector->gameObject().getComponent<Canvas>()->sortingOrder,
            TestAdOverlay::kSortingOrder);
  const auto* panel = GameObject::find("AdInspectorPanel")->getComponent<RectTransform>();
  EXPECT_EQ(panel->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(panel->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(shown("AdInspectorConsent"), "consent: not answered (ads are personalised)");
  EXPECT_THAT(shown("AdInspectorSpacing"), HasSubstr("single, 60 s; last passed 30 s ago"));
  // The wait is 31 and not 30 because the elapsed time must exceed 60 seconds: 30 have passed, and
  // 61 is the first whole second that qualifies.
  EXPECT_THAT(shown("AdInspectorSpacing"), HasSubstr("next interstitial passes in 31 s"));
  EXPECT_THAT(shown("AdInspectorNetworks"), HasSubstr("Admob: not ready, asked 1, shown 0"));
  EXPECT_THAT(shown("AdInspectorNetworks"), HasSubstr("Unity: loaded, asked 1, shown 0"));
  const std::string decisions = shown("AdInspectorDecisions");
  EXPECT_THAT(decisions, HasSubstr("#3 request interstitial 0 (Intro): -> refused by spacing"));
  EXPECT_THAT(decisions, HasSubstr("#2 request interstitial 0 (Intro): Admob not ready, Unity "
                                   "loaded, -> loaded"));
  EXPECT_LT(decisions.find("#3"), decisions.find("#2")) << "newest first";
  inspector->toggle();
  EXPECT_FALSE(inspector->isOpen());
}

TEST_F(AdInspectorTest, ItFollowsNewDecisionsAndTheConsentAnswerWhileOpen) {
  inspector->toggle();
  // Read without a step after toggle(), so the texts have to be correct as soon as the panel
  // opens.
  EXPECT_EQ(shown("AdInspectorDecisions"), "no decisions yet");
  host.prefs().setInt("GDPR_Aceptado", 2);
  controlador->mostrarInter(0);
  host.step();
  // The first request is already #2, because the numbering counts a record that is not listed as a
  // decision.
  EXPECT_THAT(shown("AdInspectorDecisions"), HasSubstr("#2 request interstitial 0"));
  EXPECT_EQ(shown("AdInspectorConsent"), "consent: rejected (2)");
}

TEST_F(AdInspectorTest, AFingerHeldTwoSecondsInTheTitleScreensTopLeftCornerTogglesItOnce) {
  host.loadScene(AdInspector::kTitleScene);
  // The y axis points up, so the top left corner has a small x and a y just below the screen
  // height.
  const Vec2 corner{40, Input::kReferenceScreen.y - 40};
  hold(corner, 1.5);
  EXPECT_FALSE(inspector->isOpen()) << "too short";
  hold({Input::kReferenceScreen.x / 2, Input::kReferenceScreen.y / 2}, 2.5);
  EXPECT_FALSE(inspector->isOpen()) << "not in the corner";
  // 4.5 seconds is more than twice the two second threshold, so a press that toggled repeatedly
  // would have closed the panel again.
  hold(corner, 4.5);
  EXPECT_TRUE(inspector->isOpen()) << "held past two seconds, toggled once";
  hold(corner, 2.1);
  EXPECT_FALSE(inspector->isOpen());
  host.loadScene("Main");
  hold(corner, 2.5);
  EXPECT_FALSE(inspector->isOpen()) << "only on the title screen";
}

// With no setting the build type decides, through NDEBUG. An explicit value overrides it in both
// directions, so the checks after the conditional hold in either build.
TEST(AdInspectorSettingTest, TheSettingTurnsItOnOrOffAndOnlyDebugBuildsDefaultToOn) {
  Settings settings;
#ifdef NDEBUG
  EXPECT_FALSE(AdInspector::enabledBy(settings));
#else
  EXPECT_TRUE(AdInspector::enabledBy(settings));
#endif
  settings.set(AdInspector::kSetting, "true");
  EXPECT_TRUE(AdInspector::enabledBy(settings));
  settings.set(AdInspector::kSetting, "off");
  EXPECT_FALSE(AdInspector::enabledBy(settings));
}

}  // namespace
}  // namespace orb::test
