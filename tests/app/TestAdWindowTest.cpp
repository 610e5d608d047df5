#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// The window build on SDL's offscreen driver: the scene load that asks for an interstitial shows
// the first SDK's test ad, which stays until a finger taps its close button where it is drawn.
class TestAdWindowTest : public ::testing::Test {
 protected:
  TestAdWindowTest() {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::string data = folder.path().string();
    const char* args[] = {"orbwright", "--window", size.c_str(), "--data", data.c_str()};
    StartFailure failure;
    app = Application::create(CommandLine::parse(5, args), failure);
    EXPECT_NE(app, nullptr) << failure.message;
  }

  template <class Done>
  bool stepUntil(Done done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) {
      if (!app->step()) {
        return false;
      }
    }
    return done();
  }

  static bool shown(const char* name) {
    GameObject* object = GameObject::find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  static const FirstAdSdkStandIn& firstSdk() {
    return dynamic_cast<const FirstAdSdkStandIn&>(Service<FirstAdSdk>::get());
  }

  void tap(float x, float y) {
    for (std::uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.touchId = 1;
      event.tfinger.fingerId = 7;
      event.tfinger.x = x / kWidth;
      event.tfinger.y = y / kHeight;
      event.tfinger.pressure = 1;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
      app->step();
    }
  }

  ScopedEnvironment environment;
  TempFolder folder;
  std::unique_ptr<Application> app;
};

TEST_F(TestAdWindowTest, ASceneLoadShowsATestInterstitialThatATapOnItsCloseButtonCloses) {
  ASSERT_NE(app, nullptr);
  app->start();
  ASSERT_TRUE(stepUntil([] { return shown("Aceptar"); }, 600)) << "no consent popup";
  // The first interstitial needs the first SDK ready and loaded, which the intro brings.
  ASSERT_TRUE(stepUntil([] { return firstSdk().initialized(); }, 600));
  for (int i = 0; i < 5; ++i) {
    app->step();
  }
  SceneManager::current().loadScene("Menu");
  ASSERT_TRUE(stepUntil([] { return shown("TestAdScreen"); }, 300)) << "no test interstitial";
  ASSERT_NE(firstSdk().adOnScreen(), nullptr);
  EXPECT_EQ(firstSdk().adOnScreen()->kind(), "interstitial");

  // The ad covers the screen, over the consent popup too; it waits for the player.
  const PixelRect screen =
      UiLayout::frameOf(GameObject::find("TestAdScreen")->transform()).screenRect();
  EXPECT_EQ(screen, (PixelRect{0, 0, kWidth, kHeight}));
  for (int i = 0; i < 30; ++i) {
    app->step();
  }
  ASSERT_TRUE(shown("TestAdScreen")) << "it closed by itself in a window";

  // A tap on the ad away from its button is a click, not a close.
  tap(kWidth / 2.0f, kHeight / 2.0f);
  app->step();
  EXPECT_TRUE(shown("TestAdScreen"));

  const PixelRect close =
      UiLayout::frameOf(GameObject::find("TestAdClose")->transform()).screenRect();
  EXPECT_GT(close.x, kWidth / 2.0f) << "the close button is at the right";
  EXPECT_LT(close.y, kHeight / 4.0f) << "and at the top";
  tap(close.x + close.width / 2, close.y + close.height / 2);
  ASSERT_TRUE(stepUntil([] { return !shown("TestAdScreen"); }, 10)) << "the tap did not close it";
  EXPECT_EQ(firstSdk().adOnScreen(), nullptr);
}

}  // namespace
}  // namespace orb::test
