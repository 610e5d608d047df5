#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/sdk/webkit/WebViewWebKit.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

using ::testing::HasSubstr;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// What the interstitial frame leaves above its pages for the close button.
constexpr int kPageTop = kHeight / 16;

// The window build on an X display with the WebKitGTK web view, played through SDL events as a
// person would: the house ads and the policy pages open in real pages over the game's window.
class HouseAdWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no DISPLAY: the web view needs an X server (tools/run-tests.sh starts "
                      "Xvfb for it)";
    }
    Log::clear();
    environment.set("GDK_BACKEND", "x11");
    environment.unset("SDL_VIDEODRIVER");
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::string data = folder.path().string();
    const char* args[] = {"orbwright", "--window", size.c_str(), "--data", data.c_str()};
    StartFailure failure;
    app = Application::create(CommandLine::parse(5, args), failure);
    ASSERT_NE(app, nullptr) << failure.message;
    app->start();
    webView = dynamic_cast<WebViewWebKit*>(&Service<WebView>::get());
    ASSERT_NE(webView, nullptr) << "the window build did not start WebKitGTK";
  }

  void TearDown() override {
    app.reset();
    // The next test's game starts as a new process would.
    resetSharedState();
  }

  // Frames until `done` holds or 20 s have passed. The pages load in real time, so each frame
  // leaves the web view's processes a moment.
  bool frameUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (!app->step()) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      app->step();
    }
  }

  static bool shown(const std::string& name) {
    GameObject* object = GameObject::find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  bool inScene(const std::string& name) const {
    return !app->scenesPassed().empty() && app->scenesPassed().back() == name;
  }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Taps the middle of the named object's rectangle as it is drawn; false when it is not shown.
  bool tap(const std::string& name) {
    if (!shown(name)) {
      return false;
    }
    const PixelRect rect = UiLayout::frameOf(GameObject::find(name)->transform()).screenRect();
    ++finger_;
    for (std::uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.touchId = 1;
      event.tfinger.fingerId = finger_;
      event.tfinger.x = (rect.x + rect.width / 2) / kWidth;
      event.tfinger.y = (rect.y + rect.height / 2) / kHeight;
      event.tfinger.pressure = 1;
      push(event);
      app->step();
    }
    return true;
  }
  void pressBack() {
    for (std::uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = SDLK_ESCAPE;
      event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      push(event);
      app->step();
    }
  }

  static ZeNuestraController& houseAds() { return *ZeNuestraController::esta; }
  // The page of the interstitial frame as the desktop web view made it; null when there is none.
  static WebViewPageWebKit* framePage() {
    return dynamic_cast<WebViewPageWebKit*>(houseAds().webViewInter.get());
  }

  // Where the game's window is on the desktop.
  static DesktopRect gameWindow() {
    DesktopRect frame;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GetWindowPosition(window, &frame.x, &frame.y);
    SDL_GetWindowSize(window, &frame.width, &frame.height);
    return frame;
  }
  // Where the X server shows the page's GTK window, or an empty rectangle while it is unmapped.
  static DesktopRect mapped(const WebViewPageWebKit& page) {
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(page.view()));
    DesktopRect where;
    if (!gtk_widget_get_mapped(window)) {
      return where;
    }
    gdk_window_get_origin(gtk_widget_get_window(window), &where.x, &where.y);
    where.width = gtk_widget_get_allocated_width(window);
    where.height = gtk_widget_get_allocated_height(window);
    return where;
  }
  // The page sits over the game's window below the close button's strip, and the X server
  // shows it there.
  void expectOverTheGameBelowTheStrip(const WebViewPageWebKit& page) {
    const DesktopRect game = gameWindow();
    const DesktopRect below{game.x, game.y + kPageTop, game.width, game.height - kPageTop};
    EXPECT_EQ(page.placed(), below);
    EXPECT_TRUE(frameUntil([&] { return mapped(page) == below; }))
        << "mapped at " << mapped(page).x << "," << mapped(page).y << " " << mapped(page).width
        << "x" << mapped(page).height;
  }
  // No page alive and WebKit's shared context let go, so its helper processes can end.
  void expectNoPageLeft() const {
    EXPECT_EQ(houseAds().webViewInter, nullptr);
    EXPECT_TRUE(webView->pages().empty());
    EXPECT_FALSE(webView->contextAlive());
  }

  void answerConsent() {
    ASSERT_TRUE(frameUntil([] { return shown("Aceptar"); })) << "no consent popup";
    app->step();
    ASSERT_TRUE(tap("Aceptar"));
  }

  ScopedEnvironment environment;
  TempFolder folder;
  std::unique_ptr<Application> app;
  WebViewWebKit* webView = nullptr;

 private:
  std::int64_t finger_ = 0;
};

TEST_F(HouseAdWindowTest, MoreGamesShowsAHouseAdThatItsOwnCloseControlCloses) {
  answerConsent();
  ASSERT_TRUE(frameUntil([&] { return inScene("Splash") && shown("MoreAppsButton"); }));
  ASSERT_TRUE(tap("MoreAppsButton"));
  ASSERT_TRUE(frameUntil([] { return framePage() != nullptr; })) << "no house ad opened";
  EXPECT_THAT(framePage()->url(), HasSubstr("enviar_eventos=true"));
  EXPECT_THAT(framePage()->url(), HasSubstr("&id_ubicacion=Orbwright-Interstitial-720x1080px-2"))
      << "the more-games placement";
  EXPECT_TRUE(shown("CerrarInterstitial"));
  ASSERT_TRUE(frameUntil([] { return Log::contains("Mensaje de la página: ready:"); }))
      << "the page never said it was ready";
  expectOverTheGameBelowTheStrip(*framePage());

  framePage()->evaluateJavaScript("document.querySelector('[data-close]').click();");
  ASSERT_TRUE(frameUntil([] { return framePage() == nullptr; })) << "its close control did not";
  EXPECT_TRUE(Log::contains("Mensaje de la página: close"));
  EXPECT_FALSE(shown("CerrarInterstitial"));
  expectNoPageLeft();
}

TEST_F(HouseAdWindowTest, EachConsentPolicyLinkOpensItsPageWhichTheBackKeyCloses) {
  ASSERT_TRUE(frameUntil([] { return shown("Aceptar"); })) << "no consent popup";
  frames(2);
  const std::vector<std::string> pages = {"admob_gdpr.html", "unity_gdpr.html", "plovia_gdpr.html"};
  for (std::size_t row = 0; row < pages.size(); ++row) {
    SCOPED_TRACE(pages[row]);
    const std::string loaded = "Página cargada: ";
    Log::clear();
    ASSERT_TRUE(tap("Enlace" + std::to_string(row)));
    ASSERT_TRUE(frameUntil([] { return framePage() != nullptr; })) << "no page opened";
    EXPECT_THAT(framePage()->url(), ::testing::EndsWith("/" + pages[row]));
    ASSERT_TRUE(frameUntil([&] { return Log::contains(loaded); })) << "it never loaded";
    EXPECT_TRUE(Log::contains(pages[row]));
    expectOverTheGameBelowTheStrip(*framePage());

    pressBack();
    ASSERT_TRUE(frameUntil([] { return framePage() == nullptr; })) << "the back key did not";
    expectNoPageLeft();
    EXPECT_TRUE(shown("Aceptar")) << "the popup waits under its pages";
  }
}

TEST_F(HouseAdWindowTest, QuittingWithAHouseAdOpenTakesItsPageOffTheScreen) {
  answerConsent();
  ASSERT_TRUE(frameUntil([&] { return inScene("Splash") && shown("MoreAppsButton"); }));
  ASSERT_TRUE(tap("MoreAppsButton"));
  ASSERT_TRUE(frameUntil([] { return Log::contains("Mensaje de la página: ready:"); }));
  const std::shared_ptr<WebViewPage> page = houseAds().webViewInter;
  ASSERT_NE(page, nullptr);
  app->finish();
  app.reset();
  EXPECT_TRUE(page->destroyed());
  EXPECT_FALSE(page->visible());
}

}  // namespace
}  // namespace orb::test
