/*
 * Runs the whole windowed application on an offscreen video driver and checks that F9 opens and
 * closes the ad inspector when its setting is "true" and does nothing when it is "false". Key
 * presses go through SDL's own event queue, so the path from the window to the inspector is
 * covered too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

// The window build on SDL's offscreen driver with the inspector setting given on the command line.
class AdInspectorWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  AdInspectorWindowTest() {
    // The driver has to be chosen before the application is created, because SDL reads this
    // variable when its video part starts.
    environment.set("SDL_VIDEODRIVER", "offscreen");
    // The argument array keeps raw pointers into these two strings, so they must stay alive until
    // parsing is done.
    const std::string data = folder.path().string();
    const std::string setting = std::string("ads.inspector=") + GetParam();
    const char* args[] = {"orbwright",  "--window", "480x270",      "--data",
                          data.c_str(), "--set",    setting.c_str()};
    StartFailure failure;
    app = Application::create(CommandLine::parse(7, args), failure);
    EXPECT_NE(app, nullptr) << failure.message;
  }
  static void pressF9() {
    for (std::uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = SDLK_F9;
      event.key.keysym.scancode = SDL_SCANCODE_F9;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
  }
  static bool panelShown() {
    GameObject* panel = GameObject::find("AdInspectorPanel");
    return panel != nullptr && panel->activeInHierarchy();
  }

  // The application is declared last and therefore destroyed first, while its data folder and the
  // environment still exist.
  ScopedEnvironment environment;
  TempFolder folder;
  std::unique_ptr<Application> app;
};

TEST_P(AdInspectorWindowTest, F9TogglesTheInspectorOnlyWhenTheSettingTurnsItOn) {
  // A failed check in the constructor does not stop the test body, so a null application has to be
  // caught here before it is used.
  ASSERT_NE(app, nullptr);
  const bool enabled = std::string(GetParam()) == "true";
  app->start();
  for (int i = 0; i < 3; ++i) {
    app->step();
  }
  EXPECT_EQ(GameObject::find("AdInspector") != nullptr, enabled);
  EXPECT_FALSE(panelShown());
  pressF9();
  app->step();
  EXPECT_EQ(panelShown(), enabled);
  pressF9();
  app->step();
  EXPECT_FALSE(panelShown());
  app->finish();
}

INSTANTIATE_TEST_SUITE_P(Setting, AdInspectorWindowTest, ::testing::Values("true", "false"));

}  // namespace
}  // namespace orb::test
