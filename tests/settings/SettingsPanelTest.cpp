/*
 * Drives the title screen's settings panel by clicking its buttons by name, then checks what a
 * player or the device would notice: the page and background shown, sounds, opened links, the
 * clipboard and stored choices. The fixture's constructor stores the links and registers the
 * scene. openSettings then loads that scene, opens the panel and empties the list of new sounds.
 * The lookup helpers search for the live objects at each call, so they need the scene to be loaded
 * first. Tests that need the web view or the consent popup call placeHouseAds before openSettings.
 */
#include "settings/PanelSettingsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "flow/SplashManager.h"
#include "houseads/ZeGDPRPopup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/EventRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/HouseAdObjects.h"
#include "scenes/SplashScene.h"
#include "tests/flow/TutosetFixture.h"

namespace tutoset::test {
namespace {

using orb::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shipped title screen, opened with its settings button.
class SettingsPanelTest : public TutosetFixture {
 protected:
  static constexpr const char* kWeb = "https://store.test/orbwright";
  static constexpr const char* kRate = "market://details?id=test.orbwright";
  static constexpr const char* kTumbleway = "market://details?id=test.tumbleway";
  static constexpr const char* kPolicies = "http://paginas.test/politicas/";

  // Registering only hands over the builder function. The scene is built when openSettings loads
  // it, by which time the links are already in the settings.
  SettingsPanelTest() {
    host.settings().set("store.web", kWeb);
    host.settings().set("store.android", kRate);
    host.settings().set("store.tumbleway.android", kTumbleway);
    host.settings().set("ads.policyFolder", kPolicies);
    host.scenes().registerScene("Splash", "Assets/Escenas/Splash", buildSplashScene);
  }
  // The title screen, with the settings panel opened by its button.
  void openSettings() {
    host.loadScene("Splash");
    host.step();
    press("SettingsButton");
    host.step();
    // Throws away the sounds made so far, including the click of SettingsButton, so that a test's
    // first newSounds() covers only its own presses.
    newSounds();
  }

  // The house-ad network and the consent popup, as the first scene places them.
  void placeHouseAds() {
    orb::GameObject* holder = orb::GameObject::create("PubliController", orb::Activation::Inactive);
    buildHouseAdObjects(*holder->addComponent<PubliController>());
    host.step();
  }

  // A missing object, an object without a Button and a click that is refused all throw. A test
  // therefore stops at the press that failed instead of checking a screen that never changed.
  static void press(const std::string& name) {
    orb::GameObject* object = orb::GameObject::find(name);
    orb::Button* button = object != nullptr ? object->getComponent<orb::Button>() : nullptr;
    if (button == nullptr || !button->click()) {
      throw std::runtime_error("no active button " + name);
    }
  }

  // Goes through the SplashManager object, so the panel can be reached while it is hidden too. It
  // needs a loaded Splash scene.
  static orb::GameObject& panel() {
    return *orb::GameObject::find("SplashManager")->getComponent<SplashManager>()->PanelSettings;
  }
  static PanelSettingsManager& settings() { return *panel().getComponent<PanelSettingsManager>(); }

  // "hidden", "main" or "controller".
  static std::string page() {
    // The panel's own flag comes first, because a page keeps its active flag while the panel
    // around it is hidden.
    if (!panel().activeSelf()) {
      return "hidden";
    }
    const bool main = settings().mainSettingsPanel->activeSelf();
    const bool controller = settings().controllerSettingsPanel->activeSelf();
    // Exactly one page should be active. If both or neither are, the returned text matches no
    // expected name, and the failed check prints it.
    return main && !controller ? "main" : (controller && !main ? "controller" : "both or none");
  }
  static std::string pictureOf(const orb::Image& image) {
    return image.sprite() ? image.sprite()->name : "(none)";
  }
  static std::string background() { return pictureOf(*settings().BackPanelImg); }
  static std::string picture(const std::string& name) {
    return pictureOf(*orb::GameObject::find(name)->getComponent<orb::Image>());
  }

  // Gives the names in the order of the recorded events, so a test can compare just the part added
  // since an earlier count.
  std::vector<std::string> analyticsEvents() {
    std::vector<std::string> names;
    for (const orb::EventRecord& record : host.analytics().events()) {
      names.push_back(record.name);
    }
    return names;
  }
};

TEST_F(SettingsPanelTest, OpensOnTheMainPageAndReopensOnThePageItWasHiddenOn) {
  openSettings();
  EXPECT_EQ(page(), "main");
  press("ControllerButton");
  EXPECT_EQ(page(), "controller");

  // SettingsButton works as a toggle and leaves the chosen page alone, which is why the second
  // press brings the controller page back.
  press("SettingsButton");
  EXPECT_EQ(page(), "hidden");
  press("SettingsButton");
  host.step();
  EXPECT_EQ(page(), "controller");
  EXPECT_EQ(background(), "settings_controller_en");
}

// CloseButton goes back one level at a time: controller page to main page, then main page to
// hidden. Reopening therefore starts on the main page, unlike after hiding with SettingsButton.
TEST_F(SettingsPanelTest, ClosingFromTheControllerPageShowsTheMainPageAndAgainHidesThePanel) {
  openSettings();
  press("ControllerButton");
  press("CloseButton");
  EXPECT_EQ(page(), "main");
  EXPECT_EQ(background(), "settings_main_en");
  press("CloseButton");
  EXPECT_EQ(page(), "hidden");
  press("SettingsButton");
  EXPECT_EQ(page(), "main");
}

TEST_F(SettingsPanelTest, TheBackgroundNamesThePageInSpanishOnlyOnASpanishDevice) {
  for (auto [language, suffix] : {std::pair{SystemLanguage::Spanish, "_es"},
                                  {SystemLanguage::English, "_en"},
                                  {SystemLanguage::French, "_en"}}) {
    // The language is set before openSettings loads the scene again, so each turn starts on a new
    // main page even though the last turn ended on the controller page.
    host.setLanguage(language);
    openSettings();
    EXPECT_EQ(background(), std::string("settings_main") + suffix);
    press("ControllerButton");
    EXPECT_EQ(background(), std::string("settings_controller") + suffix);
  }
}

TEST_F(SettingsPanelTest, TheSoundSwitchClicksBeforeGoingSilentAndComesBackOnWithoutAClick) {
  openSettings();

  press("SoundButton");
  EXPECT_THAT(newSounds(), ElementsAre("acClick")) << "requested while the switch was on";
  EXPECT_EQ(orb::AudioListener::volume(), 0);
  // The default of -1 tells a stored 0 from a key that was never written. The volume and the
  // preference change during the press itself, while the mute flags and the picture are checked
  // after one more frame.
  EXPECT_EQ(host.prefs().getInt("sonido", -1), 0);
  host.step();
  EXPECT_TRUE(effects->mute());
  EXPECT_TRUE(music->mute());
  EXPECT_EQ(picture("SoundButton"), "sound_off_en");

  press("SoundButton");
  EXPECT_THAT(newSounds(), IsEmpty()) << "requested while the switch was still off";
  EXPECT_EQ(orb::AudioListener::volume(), 1);
  EXPECT_EQ(host.prefs().getInt("sonido", -1), 1);
  host.step();
  EXPECT_FALSE(effects->mute());
  EXPECT_FALSE(music->mute());
  EXPECT_EQ(picture("SoundButton"), "sound_on_en");
}

TEST_F(SettingsPanelTest, EveryButtonButConsentClicksAndTheJoystickButtonsDoNot) {
  placeHouseAds();
  openSettings();
  // The order matters, since press throws on an inactive button. ControllerButton has to open its
  // page before the joystick buttons are pressed, and CloseButton returns to the main page before
  // ConsentButton.
  for (const char* name :
       {"ShareButton", "PrivacyButton", "RateButton", "TumblewayButton", "ControllerButton",
        "JoystickSideButton", "JoystickRadiusButton", "CloseButton", "ConsentButton"}) {
    const bool clicks = std::string(name).find("Joystick") == std::string::npos &&
                        std::string(name) != "ConsentButton";
    press(name);
    // newSounds() is read after every press, so each count belongs to one button and does not add
    // up over the loop.
    EXPECT_EQ(newSounds().size(), clicks ? 1U : 0U) << name;
  }
}

TEST_F(SettingsPanelTest, SharingCopiesTheWebLinkAndConfirmsInTheDeviceLanguage) {
  for (auto [language, confirmation] : {std::pair{SystemLanguage::Spanish, "Enlace Copiado"},
                                        {SystemLanguage::English, "Link Copied"},
                                        {SystemLanguage::Polish, "Link Copied"}}) {
    host.setLanguage(language);
    // The device outlives each turn of the loop. Without this reset, the link copied in the
    // previous language would satisfy the clipboard check.
    host.device().setClipboard("");
    openSettings();
    press("ShareButton");
    host.step();
    EXPECT_EQ(host.device().clipboard(), kWeb);
    orb::GameObject* box = orb::GameObject::find("ToastBox");
    ASSERT_NE(box, nullptr) << "the toast shows";
    EXPECT_EQ(settings().toast->txt->text(), confirmation);
    press("CloseButton");
    // The panel is hidden for these 3.2 seconds, and the box must be gone right after reopening,
    // with no further frame in between.
    host.run(3.2);
    press("SettingsButton");
    EXPECT_EQ(orb::GameObject::find("ToastBox"), nullptr)
        << "a toast cut short by hiding the panel still ends";
  }
}

TEST_F(SettingsPanelTest, TheStoreButtonsOpenTheirStorePagesOnTheDevice) {
  struct Case {
    const char* button;
    const char* url;
    std::vector<std::string> events;
  };
  for (const Case& c :
       {Case{"RateButton", kRate, {}}, Case{"TumblewayButton", kTumbleway, {"PRESS_TUMBLEWAY"}}}) {
    openSettings();
    // Both counts are taken after openSettings, because the host keeps its lists from one case to
    // the next. With 2 events sent before the press, for example, only those from index 2 on are
    // compared with the expected ones.
    const std::size_t opened = host.device().openedUrls().size();
    const std::size_t sent = host.analytics().events().size();
    press(c.button);
    ASSERT_EQ(host.device().openedUrls().size(), opened + 1) << c.button;
    EXPECT_EQ(host.device().openedUrls().back(), c.url);
    const std::vector<std::string> all = analyticsEvents();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(sent), all.end()),
              c.events)
        << c.button;
  }
}

TEST_F(SettingsPanelTest, ThePrivacyButtonShowsThePolicyPageInTheHouseAdWebView) {
  placeHouseAds();
  openSettings();
  press("PrivacyButton");
  // This local name hides the fixture's page() helper for the rest of the test. The null check
  // must be an ASSERT, as the lines below dereference the pointer.
  const auto page = host.webView().newestPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->url(), std::string(kPolicies) + "orbwright_privacy.html");
  EXPECT_TRUE(page->visible());
  EXPECT_THAT(host.device().openedUrls(), IsEmpty()) << "not in the system browser";
}

TEST_F(SettingsPanelTest, ThePrivacyButtonWithoutHouseAdsIsLoggedAndHarmless) {
  // placeHouseAds is left out on purpose, so the press finds no web view. The panel must stay on
  // its main page and the reason must appear in the log.
  openSettings();
  press("PrivacyButton");
  host.step();
  EXPECT_TRUE(orb::Log::contains("PanelSettingsManager: no house-ad web view"));
  EXPECT_EQ(page(), "main");
  EXPECT_TRUE(nothingThrew());
}

TEST_F(SettingsPanelTest, TheConsentButtonReopensTheConsentPopup) {
  placeHouseAds();
  openSettings();
  ASSERT_TRUE(ZeGDPRPopup::esta);
  // The popup's panel is its object's first child.
  const orb::GameObject& popup = ZeGDPRPopup::esta->transform().children().at(0)->gameObject();
  ASSERT_FALSE(popup.activeSelf()) << "hidden until asked";
  press("ConsentButton");
  // Stricter than the activeSelf check above: the popup's parents must be active as well, or it
  // would not be on screen.
  EXPECT_TRUE(popup.activeInHierarchy());
}

TEST_F(SettingsPanelTest, AConsentButtonPressedBeforeThePopupExistsIsLoggedAndHarmless) {
  openSettings();
  press("ConsentButton");
  host.step();
  // Exactly one entry is expected, so the message comes once for the press and is not repeated in
  // the frame that follows.
  EXPECT_EQ(orb::Log::count("PanelSettingsManager: no consent popup to show"), 1U);
  EXPECT_EQ(page(), "main");
  press("CloseButton");
  EXPECT_EQ(page(), "hidden");
  EXPECT_TRUE(nothingThrew());
}

TEST_F(SettingsPanelTest, TheJoystickButtonsOfTheControllerPageStoreTheirChoices) {
  openSettings();
  press("ControllerButton");
  host.step();
  // Nothing has been stored yet, so these two pictures show the defaults: joystick on the right,
  // extended radius off.
  EXPECT_EQ(picture("JoystickSideButton"), "joystick_right_en");
  EXPECT_EQ(picture("JoystickRadiusButton"), "joystick_extended_off_en");

  press("JoystickSideButton");
  press("JoystickRadiusButton");

  // Read through reopenPrefs instead of host.prefs(), with defaults that differ from the expected
  // values, so a choice that was never stored fails here. The pictures below must change without
  // another frame.
  EXPECT_EQ(host.reopenPrefs()->getString("JoystickAnchor", ""), "Left");
  EXPECT_EQ(host.reopenPrefs()->getInt("JoystickExtendedRadius", -1), 1);
  EXPECT_EQ(picture("JoystickSideButton"), "joystick_left_en");
  EXPECT_EQ(picture("JoystickRadiusButton"), "joystick_extended_on_en");
}

}  // namespace
}  // namespace tutoset::test
