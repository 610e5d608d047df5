#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// The window build on SDL's offscreen driver, played only through SDL events as a person would:
// taps on the buttons where they are drawn and a thumb on the joystick.
class WindowJourneyTest : public ::testing::Test {
 protected:
  WindowJourneyTest() {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::string data = folder.path().string();
    const char* args[] = {"orbwright", "--window", size.c_str(), "--data", data.c_str()};
    const CommandLine line = CommandLine::parse(5, args);
    StartFailure failure;
    app = Application::create(line, failure);
    EXPECT_NE(app, nullptr) << failure.message;
  }

  // Steps until `done` holds, at most `frames` frames; false when the run ends or time runs out.
  template <class Done>
  bool stepUntil(Done done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) {
        return true;
      }
      if (!app->step()) {
        return false;
      }
    }
    return done();
  }

  void steps(int frames) {
    for (int i = 0; i < frames; ++i) {
      app->step();
    }
  }

  bool inScene(const std::string& name) const {
    return !app->scenesPassed().empty() && app->scenesPassed().back() == name;
  }
  static bool shown(const char* name) {
    GameObject* object = GameObject::find(name);
    return object != nullptr && object->activeInHierarchy();
  }

  static void finger(std::uint32_t type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = type == SDL_FINGERDOWN ? ++nextFinger_ : nextFinger_;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Taps the middle of the named object's rectangle as it is drawn; false when it is not shown.
  bool tap(const char* name) {
    GameObject* object = GameObject::find(name);
    if (object == nullptr || !object->activeInHierarchy()) {
      return false;
    }
    const PixelRect rect = UiLayout::frameOf(object->transform()).screenRect();
    const float x = (rect.x + rect.width / 2) / kWidth;
    const float y = (rect.y + rect.height / 2) / kHeight;
    finger(SDL_FINGERDOWN, x, y);
    app->step();
    finger(SDL_FINGERUP, x, y);
    app->step();
    return true;
  }

  ScopedEnvironment environment;
  TempFolder folder;
  std::unique_ptr<Application> app;

 private:
  static inline std::int64_t nextFinger_ = 100;
};

TEST_F(WindowJourneyTest, StartTapLevelOneSteerToTheRabbitAndSeeTheWinPanel) {
  ASSERT_NE(app, nullptr);
  app->start();
  // A new player answers the consent popup first.
  ASSERT_TRUE(stepUntil([] { return shown("Aceptar"); }, 600)) << "no consent popup";
  app->step();
  ASSERT_TRUE(tap("Aceptar"));
  ASSERT_TRUE(stepUntil([&] { return inScene("Splash") && shown("StartButton"); }, 600));
  ASSERT_TRUE(tap("StartButton"));
  ASSERT_TRUE(stepUntil([&] { return inScene("Menu") && shown("Nivel1"); }, 600));
  // The scene load shows the first SDK's test interstitial, which waits for its close button.
  if (stepUntil([] { return shown("TestAdClose"); }, 30)) {
    ASSERT_TRUE(tap("TestAdClose"));
    ASSERT_TRUE(stepUntil([] { return !shown("TestAdScreen"); }, 10));
  }
  steps(60);  // the map settles into place
  ASSERT_TRUE(tap("Nivel1"));
  ASSERT_TRUE(stepUntil([&] { return inScene("Game") && shown("Movement"); }, 600));

  // The autopilot picks the way; a thumb in the joystick's corner carries it out.
  auto* autopilot = GameObject::create("Autopilot")->addComponent<Autopilot>();
  const Vec2 rest{0.75f, 0.75f};  // inside the lower right quarter, where the stick sits
  bool down = false;
  autopilot->hand = [&](Vec2 axes) {
    if (!down) {
      finger(SDL_FINGERDOWN, rest.x, rest.y);
      down = true;
    }
    const float reach = Joystick::kDragRadius * 1.2f;
    finger(SDL_FINGERMOTION, rest.x + axes.x * reach / Input::kReferenceScreen.x,
           rest.y - axes.y * reach / Input::kReferenceScreen.y);
  };
  ASSERT_TRUE(stepUntil([] { return shown("PanelWin"); }, 60 * 120))
      << "the heroine did not reach the rabbit: " << autopilot->result().text();
  EXPECT_FALSE(shown("PanelLooseClock"));
}

TEST_F(WindowJourneyTest, ClosingTheWindowEndsTheRunWithZero) {
  ASSERT_NE(app, nullptr);
  app->start();
  steps(5);
  SDL_Event close{};
  close.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
  int frames = 0;
  while (frames < 10 && app->step()) {
    ++frames;
  }
  EXPECT_LT(frames, 10) << "the run did not end";
  EXPECT_EQ(app->finish(), 0);
}

}  // namespace
}  // namespace orb::test
