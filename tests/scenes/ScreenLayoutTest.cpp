/*
 * Brings the game to each of its screens and checks, at several screen sizes, that the listed
 * buttons lie inside the screen and can be pressed at their middle. A case supplies a function
 * that reaches the screen from the loaded intro, and the names of the buttons to look for. The
 * test arranges the screen once, then resizes and lays it out again for each size, so the cases do
 * not need to know about sizes. The helpers that find and press objects throw when a step fails,
 * which ends the case there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "houseads/ZeGDPRPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"
#include "ui/RateUsController.h"

namespace {

using orb::GameObject;
using orb::PixelRect;
using orb::Vec2;

// Phones and tablets either way up: 16:9 portrait and landscape, a tall phone either way up, a
// 4:3 tablet.
const std::vector<Vec2> kScreens = {{720, 1280},  {1080, 2340}, {1280, 720},
                                    {1920, 1080}, {2340, 1080}, {1024, 768}};

// Throws because an ASSERT macro returns without a value and so cannot be used in a function that
// returns a reference. GoogleTest reports the exception as a failure with this message.
GameObject& shown(const std::string& name) {
  GameObject* object = GameObject::find(name);
  if (object == nullptr) {
    throw std::runtime_error(name + " is not shown");
  }
  return *object;
}

// The named object must carry a Button. A refused click throws, so a case cannot go on to check
// the wrong screen.
void press(const std::string& name) {
  if (!shown(name).getComponent<orb::Button>()->click()) {
    throw std::runtime_error(name + " did not take the press");
  }
}

GameController& level() {
  return *shown("GameController").getComponent<GameController>();
}

// One screen of the game as a player reaches it, and the buttons it offers.
struct ScreenCase {
  const char* name;
  std::function<void(orb::test::TestHost&)> arrange;
  std::vector<std::string> buttons;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const ScreenCase& screen, std::ostream* out) {
  *out << screen.name;
}

void playLevelTwo(orb::test::TestHost& host) {
  // The level is chosen through the saved preference, so it has to be written before the scene
  // loads.
  host.prefs().setInt("nivel", 2);
  host.loadScene("Game");
  // Past the level's tutorial, which covers the middle of the screen for its few seconds.
  host.run(5);
}

const std::vector<ScreenCase>& screenCases() {
  // Built on the first call, so the suite below gets a full list without depending on the order in
  // which globals are initialised.
  static const std::vector<ScreenCase> cases = {
      {"Title",
       [](auto& host) { host.loadScene("Splash"); },
       {"StartButton", "SettingsButton", "MoreAppsButton"}},
      {"Settings",
       [](auto& host) {
         host.loadScene("Splash");
         press("SettingsButton");
       },
       {"SoundButton", "ShareButton", "PrivacyButton", "RateButton", "TumblewayButton",
        "ConsentButton", "ControllerButton", "CloseButton"}},
      {"ControllerSettings",
       [](auto& host) {
         host.loadScene("Splash");
         press("SettingsButton");
         press("ControllerButton");
       },
       {"JoystickSideButton", "JoystickRadiusButton", "CloseButton"}},
      {"Consent", [](auto&) { ZeGDPRPopup::esta->mostrarPopupGDPR(); }, {"Aceptar", "Rechazar"}},
      {"LevelSelect",
       [](auto& host) {
         host.loadScene("Menu");
         host.step();
       },
       {"BackButton", "Nivel1"}},
      {"LevelInPlay",
       playLevelTwo,
       {"PauseButton", "MoreAppsButton", "IncenOfferButton", "MapButton"}},
      {"Pause",
       [](auto& host) {
         playLevelTwo(host);
         press("PauseButton");
       },
       {"ResumeButton", "HomeButton", "RestartButton"}},
      {"RewardedOffer",
       [](auto& host) {
         playLevelTwo(host);
         press("IncenOfferButton");
         host.run(1);
       },
       {"Yes", "No"}},
      {"Win",
       [](auto& host) {
         playLevelTwo(host);
         level().gameWon();
         host.run(3);
       },
       {"NextLevelButton", "HomeButton", "RestartButton"}},
      {"Loss",
       [](auto& host) {
         playLevelTwo(host);
         level().gameOver(true);
         host.step();
       },
       {"HomeButton", "RestartButton"}},
      {"Rating",
       [](auto& host) {
         host.loadScene("Splash");
         RateUsController::rateUsController->MostrarRateUs();
         host.step();
       },
       {"Star1", "Star2", "Star3", "Star4", "Star5", "Cancel"}},
  };
  return cases;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  ScreenLayoutTest() {
    registerBuildScenes(host.scenes());
    host.loadScene("Assets/Escenas/Intro");
    host.step();
  }

  // Whether a press at the middle of `button` as drawn reaches it: the topmost widget there is
  // the button or one of its children.
  static bool pressable(const GameObject& button, const PixelRect& rect, Vec2 screen) {
    const Vec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const Vec2 reference = orb::Input::kReferenceScreen;
    orb::UiRaycaster ray;
    // Pixel rows count down from the top while the raycaster's reference space counts up from the
    // bottom, hence the flip of y. On a 1280x720 screen a middle at (320, 180) becomes a quarter
    // of the reference width and three quarters of its height.
    const orb::UiHit hit =
        ray.raycast({middle.x / screen.x * reference.x, (1 - middle.y / screen.y) * reference.y});
    // The hit may be a label or icon inside the button, so the search climbs from it through the
    // parents. With nothing hit, the loop does not run and the answer is false.
    for (const orb::Transform* t = hit.graphic ? &hit.graphic->transform() : nullptr; t;
         t = t->parent()) {
      if (&t->gameObject() == &button) {
        return true;
      }
    }
    return false;
  }

  orb::test::TestHost host;
};

TEST_P(ScreenLayoutTest, EveryButtonLiesWhollyOnScreenWhereAPressAtItsMiddleReachesIt) {
  orb::ScreenFixed screen;
  // Installed before the case is arranged, so the scene is built against the screen that the loop
  // resizes. Declared after `screen`, it is destroyed first and does not outlast the object it
  // refers to.
  orb::ScopedService<orb::Screen> installed(screen);
  GetParam().arrange(host);
  ASSERT_NE(orb::EventSystem::current(), nullptr) << "nothing routes the presses";
  for (const Vec2 size : kScreens) {
    screen.resize(size);
    // Frames and hits are read straight after the resize, with no host step between, so the layout
    // has to be brought up to date here.
    orb::UiLayout::forceUpdate();
    for (const std::string& name : GetParam().buttons) {
      SCOPED_TRACE(name + " on " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      const GameObject& button = shown(name);
      const PixelRect rect = orb::UiLayout::frameOf(button.transform()).screenRect();
      EXPECT_GE(rect.x, 0);
      EXPECT_GE(rect.y, 0);
      // The hundredth of a pixel absorbs float rounding for buttons that end exactly at the edge.
      EXPECT_LE(rect.x + rect.width, size.x + 0.01f);
      EXPECT_LE(rect.y + rect.height, size.y + 0.01f);
      EXPECT_GT(rect.width * rect.height, 0);
      EXPECT_TRUE(pressable(button, rect, size)) << "something covers its middle";
    }
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(screenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
