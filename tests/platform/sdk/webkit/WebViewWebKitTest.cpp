/*
 * Runs the WebKitGTK web view against a local server and checks loading, messages, placement,
 * drawing, blocked navigation and the end of WebKit's helper processes. WebKit works in other
 * processes and answers when it is ready, so the tests run frames until an event or a time limit
 * instead of counting frames. Where something must not happen, they run extra frames and check
 * that the event list has not grown. An X display is needed; without one the tests are skipped.
 */
#include "platform/sdk/webkit/WebViewWebKit.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "WebKitChildren.h"
#include "platform/core/Log.h"
#include "server/MediationServer.h"
#include "tests/support/TestHost.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The window does not start at the origin, so a page placed without the window's offset would be
// noticed.
constexpr DesktopRect kGameWindow{40, 30, 640, 400};
// The same colour as the background in the probe page's style; the two must change together.
constexpr guint32 kProbeColour = 0x1e90c8;

// A page that tells the game it is ready through the message handler, as the house-ad pages'
// send() helper does, and draws one known colour.
constexpr const char* kProbePage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; height: 100%; background: #1e90c8; }</style>
<script>
document.addEventListener('DOMContentLoaded', function () {
  window.webkit.messageHandlers.native.postMessage('ready');
});
</script></head>
<body><a id="store" href="market://details?id=com.plovia.orbwright">store</a></body></html>
)html";

// A page that tries, unasked, to leave for the store and to open a window.
constexpr const char* kPushyPage = R"html(<!DOCTYPE html>
<html><body><a id="store" href="market://details?id=pushy">store</a>
<script>
window.addEventListener('load', function () {
  window.open('https://example.org/');
  document.getElementById('store').click();
  setTimeout(function () { location.href = 'market://details?id=pushy2'; }, 10);
});
</script></body></html>
)html";

// An address on this machine where nothing listens: a port the system gave and took back.
std::string closedPortUrl() {
  // The address is zeroed, so bind() is asked for port 0 and the system picks a free one.
  // getsockname() then reads which port it was, and closing the socket leaves nothing listening
  // there.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  // The port is stored in network byte order and has to be converted before it is printed.
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/page.html";
}

// The real web view under a test host, fed by the reference server over loopback. The server
// serves a copy of the shipped house-ad data with the probe page added.
class WebViewWebKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      // Leaves SetUp() at once, with the web view and the server still null; TearDown() runs all
      // the same.
      GTEST_SKIP() << "no DISPLAY: the WebKitGTK tests need an X server (tools/run-tests.sh "
                      "starts Xvfb for them)";
    }
    std::string error;
    webView_ = WebViewWebKit::start([] { return kGameWindow; }, error);
    ASSERT_NE(webView_, nullptr) << error;
    serverData_ = host_.dataFolder() / "server";
    // Works on a copy inside the host's data folder, so adding the two test pages does not touch
    // the shipped assets.
    fs::copy(fs::path(ORB_ASSETS_DIR) / "server", serverData_, fs::copy_options::recursive);
    std::ofstream(serverData_ / "pages" / "webview_probe.html") << kProbePage;
    std::ofstream(serverData_ / "pages" / "webview_pushy.html") << kPushyPage;
    server_ = std::make_unique<server::MediationServer>(serverData_);
    ASSERT_TRUE(server_->start());
  }

  // The web view goes first, while the server and the host are still there. The server is checked
  // for null because SetUp() may have stopped before making it.
  void TearDown() override {
    webView_.reset();
    if (server_) {
      server_->stop();
    }
  }

  std::shared_ptr<WebViewPageWebKit> createPage() {
    WebViewCallbacks callbacks;
    callbacks.message = [this](const std::string& m) { events_.push_back("message:" + m); };
    callbacks.error = [this](const std::string& e) { events_.push_back("error:" + e); };
    callbacks.httpError = [this](int s) { events_.push_back("http:" + std::to_string(s)); };
    callbacks.loaded = [this](const std::string& url) { events_.push_back("loaded:" + url); };
    std::shared_ptr<WebViewPage> page = webView_->createPage(std::move(callbacks));
    // The tests need the WebKit type for view() and placed(). The result is null if the page is of
    // another type.
    return std::dynamic_pointer_cast<WebViewPageWebKit>(page);
  }

  // One game frame: the host's frame, then the web view's pump, as the window build runs them.
  void frame() {
    host_.step();
    webView_->pump();
    // The short sleep gives WebKit's own processes time to work between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // Frames until `done` holds or 15 s have passed; whether it holds.
  bool frameUntil(const std::function<bool()>& done) {
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      frame();
    }
    // Asks once more, so a condition met by the very last frame still counts. If it held from the
    // start, no frame runs at all.
    return done();
  }

  // Looks through all events so far, so an old one ends the wait at once. Clear `events_` first
  // when a new event is wanted.
  bool frameUntilEvent(const std::string& prefix) {
    return frameUntil([&] {
      for (const std::string& e : events_) {
        if (e.starts_with(prefix)) {
          return true;
        }
      }
      return false;
    });
  }

  std::string page(const std::string& name) const { return server_->baseUrl() + name; }

  test::TestHost host_;
  std::unique_ptr<WebViewWebKit> webView_;
  fs::path serverData_;
  std::unique_ptr<server::MediationServer> server_;
  std::vector<std::string> events_;
};

// The visible part of the page as WebKit drew it: ARGB pixels, row by row.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<guint32> pixels;

  // Drops the alpha byte, so the result compares directly with a 0xRRGGBB colour. The position is
  // not checked and must lie inside the snapshot.
  guint32 rgbAt(int x, int y) const { return pixels[y * width + x] & 0xffffff; }
};

// Completion callback for the snapshot request. `out` points at the caller's optional, which must
// live until this has run; the tests wait for it to hold a value.
void snapshotDone(GObject* view, GAsyncResult* result, gpointer out) {
  auto& snapshot = *static_cast<std::optional<Snapshot>*>(out);
  // Filled before the result is known, so a failed snapshot also ends the caller's wait. It then
  // has size 0 and the size checks fail.
  snapshot.emplace();
  GError* error = nullptr;
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (surface == nullptr) {
    ADD_FAILURE() << "no snapshot: " << error->message;
    g_error_free(error);
    return;
  }
  // Cairo asks for a flush before the pixels of a surface are read directly.
  cairo_surface_flush(surface);
  snapshot->width = cairo_image_surface_get_width(surface);
  snapshot->height = cairo_image_surface_get_height(surface);
  // The length of a row in bytes, which may include padding. Rows are therefore found by stride,
  // and just `width` pixels of each are copied.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < snapshot->height; ++y) {
    const auto* row = reinterpret_cast<const guint32*>(data + y * stride);
    snapshot->pixels.insert(snapshot->pixels.end(), row, row + snapshot->width);
  }
  // The finish call hands the surface over to the caller, who has to release it.
  cairo_surface_destroy(surface);
}

TEST_F(WebViewWebKitTest, AHouseAdPageFromTheServerLoadsAnswersAScriptAndDraws) {
  auto page = createPage();
  page->setMargins({0, 25, 0, 0});
  page->load(this->page("orbwright_full.html?enviar_eventos=true&id=1"));
  page->setVisible(true);
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  EXPECT_THAT(events_,
              Contains(StartsWith("loaded:" + server_->baseUrl() + "orbwright_full.html")));
  ASSERT_TRUE(frameUntilEvent("message:ready")) << "the page says it is ready";
  // The top margin of 25 moves the page down to 30 + 25 = 55 and leaves a height of 400 - 25 =
  // 375.
  EXPECT_EQ(page->placed(), (DesktopRect{40, 55, 640, 375}));

  // Without this the wait below would end on the earlier "ready" message.
  events_.clear();
  page->evaluateJavaScript(std::string(WebView::kMessageFunction) +
                           "('ua=' + navigator.userAgent);");
  ASSERT_TRUE(frameUntilEvent("message:"));
  EXPECT_THAT(events_, ElementsAre(StartsWith("message:ua=Mozilla/5.0")));

  std::optional<Snapshot> snapshot;
  webkit_web_view_get_snapshot(page->view(), WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, snapshotDone, &snapshot);
  // The request returns before the picture exists, and the callback runs while frames are pumped.
  ASSERT_TRUE(frameUntil([&] { return snapshot.has_value(); }));
  EXPECT_EQ(snapshot->width, 640);
  EXPECT_EQ(snapshot->height, 375);
  const std::set<guint32> colours(snapshot->pixels.begin(), snapshot->pixels.end());
  // Tells a drawn page from an empty one without tying the test to the page's exact look.
  EXPECT_GT(colours.size(), 10u) << "a blank snapshot has one colour";
}

TEST_F(WebViewWebKitTest, APageReadyMessageArrivesOnALaterFrameAndItDrawsWhereItIsPlaced) {
  auto page = createPage();
  page->load(this->page("webview_probe.html"));
  page->setVisible(true);
  frame();
  EXPECT_THAT(events_, IsEmpty()) << "nothing comes in the frame of the call";
  // Waits for both events one after the other but does not ask which came first.
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  ASSERT_TRUE(frameUntilEvent("message:"));
  EXPECT_THAT(events_, Contains("message:ready"));

  std::optional<Snapshot> snapshot;
  webkit_web_view_get_snapshot(page->view(), WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, snapshotDone, &snapshot);
  ASSERT_TRUE(frameUntil([&] { return snapshot.has_value(); }));
  ASSERT_EQ(snapshot->width, kGameWindow.width);
  // A point near the bottom in the middle, well away from the link's text at the top left, so it
  // shows plain background.
  EXPECT_EQ(snapshot->rgbAt(snapshot->width / 2, snapshot->height - 10), kProbeColour);
}

TEST_F(WebViewWebKitTest, AServerErrorStatusComesBeforeLoaded) {
  auto page = createPage();
  page->load(this->page("no_such_page.html"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  // Exactly these two in this order: an error page still counts as loaded, and its status is
  // reported before that.
  EXPECT_THAT(events_, ElementsAre("http:404", StartsWith("loaded:")));
}

// Covers a refused connection, other schemes, a file outside the data folder and a missing file
// inside it.
TEST_F(WebViewWebKitTest, AddressesThatCannotLoadGiveAnErrorAndNoLoaded) {
  const std::string dataFolder = host_.dataFolder().string();
  for (const std::string& url :
       {closedPortUrl(), std::string("market://details?id=x"), std::string("javascript:alert(1)"),
        std::string("file:///etc/hostname"), "file://" + dataFolder + "/missing.html"}) {
    events_.clear();
    auto page = createPage();
    page->load(url);
    ASSERT_TRUE(frameUntilEvent("error:")) << url;
    // Goes on for some frames after the error, so that a late "loaded" or a second error would be
    // caught by the exact match below.
    for (int i = 0; i < 10; ++i) {
      frame();
    }
    EXPECT_THAT(events_, ElementsAre(HasSubstr("cannot load"))) << url;
    page->destroy();
  }
}

TEST_F(WebViewWebKitTest, AFileInTheDataFolderLoadsWithItsQuery) {
  std::ofstream(host_.dataFolder() / "probe page.html") << kProbePage;
  auto page = createPage();
  page->load("file://" + host_.dataFolder().string() + "/probe%20page.html?enviar_eventos=true");
  ASSERT_TRUE(frameUntilEvent("message:"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  EXPECT_THAT(events_, Contains("message:ready"));
  EXPECT_THAT(events_, ::testing::Not(Contains(HasSubstr("error:"))));
}

// The second load starts before a single frame has run.
TEST_F(WebViewWebKitTest, ALaterLoadAbandonsTheEarlierOne) {
  auto page = createPage();
  page->load(this->page("orbwright_full.html"));
  page->load(this->page("webview_probe.html"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  // Gives the abandoned load time to report, should it still be alive.
  for (int i = 0; i < 20; ++i) {
    frame();
  }
  // The probe page also sends a "ready" message, so just the results of loads are compared.
  std::vector<std::string> loads;
  for (const std::string& e : events_) {
    if (e.starts_with("loaded:") || e.starts_with("error:")) {
      loads.push_back(e);
    }
  }
  EXPECT_THAT(loads, ElementsAre("loaded:" + this->page("webview_probe.html")));
}

TEST_F(WebViewWebKitTest, NoCallbackComesAfterDestroy) {
  auto page = createPage();
  page->load(this->page("webview_probe.html"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  events_.clear();
  page->evaluateJavaScript(std::string(WebView::kMessageFunction) + "('late');");
  page->load(this->page("orbwright_full.html"));
  // One pump with no host frame sets the script and the load going, so destroy() meets work
  // already under way.
  webView_->pump();
  page->destroy();
  // Long enough for a stray answer to arrive; each frame also sleeps for 2 ms.
  for (int i = 0; i < 100; ++i) {
    frame();
  }
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_TRUE(page->destroyed());
  // The GTK view is gone after destroy(), so a caller that still holds the page has to expect null
  // here.
  EXPECT_EQ(page->view(), nullptr);
  EXPECT_TRUE(webView_->pages().empty());
}

TEST_F(WebViewWebKitTest, APageCannotGoToTheStoreOrOpenWindowsOnItsOwn) {
  // The log may already hold such lines, so the test looks at the increase and not at the total.
  const std::size_t refusedBefore = Log::count("not asked for by the player");
  auto page = createPage();
  page->load(this->page("webview_pushy.html"));
  // The page makes three attempts: a new window, a click on the store link from script, and a
  // change of location. Two refusals are enough to go on.
  ASSERT_TRUE(
      frameUntil([&] { return Log::count("not asked for by the player") >= refusedBefore + 2; }));
  EXPECT_THAT(host_.device().openedUrls(), IsEmpty());
  EXPECT_THAT(events_, ::testing::Not(Contains(HasSubstr("example.org"))));
}

TEST_F(WebViewWebKitTest, AStoreLinkTheAppFollowsGoesThroughTheDevice) {
  auto page = createPage();
  page->load(this->page("webview_probe.html"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  // Scripts the app evaluates count as the player's own gestures.
  page->evaluateJavaScript("document.getElementById('store').click();");
  // The store address is handed to the device, and the page itself stays where it was, as the
  // address check below shows.
  ASSERT_TRUE(frameUntil([&] { return !host_.device().openedUrls().empty(); }));
  EXPECT_THAT(host_.device().openedUrls(), ElementsAre("market://details?id=com.plovia.orbwright"));
  EXPECT_EQ(page->url(), this->page("webview_probe.html"));
}

TEST_F(WebViewWebKitTest, OnlyTheBridgeIsExposedAndItCannotBeReplaced) {
  auto page = createPage();
  page->load(this->page("webview_probe.html"));
  ASSERT_TRUE(frameUntilEvent("loaded:"));
  events_.clear();
  // The script first tries to put its own object in place of the bridge. Had that worked, its
  // empty postMessage would have swallowed the message and the wait below would run out. The reply
  // also lists the bridge's keys, of which there is just one.
  page->evaluateJavaScript(
      "window.orbwright = { postMessage: function () {} };"
      "orbwright.postMessage(typeof window.webkit.messageHandlers.native + '|' +"
      " Object.keys(window.orbwright).join(','));");
  ASSERT_TRUE(frameUntilEvent("message:"));
  EXPECT_THAT(events_, ElementsAre("message:object|postMessage"));
}

TEST_F(WebViewWebKitTest, HiddenPagesAndPagesWithNoRoomAreOffTheDesktop) {
  auto page = createPage();
  page->setVisible(true);
  frame();
  EXPECT_EQ(page->placed(), kGameWindow);
  // A top margin of 400 uses up the window's whole height, so the page has no place although it is
  // set visible.
  page->setMargins({0, 400, 0, 0});
  frame();
  EXPECT_TRUE(page->placed().empty());
  page->setMargins({0, 372, 0, 0});
  frame();
  // With 372 the page starts at 30 + 372 = 402 and keeps the last 400 - 372 = 28 units.
  EXPECT_EQ(page->placed(), (DesktopRect{40, 402, 640, 28}));
  page->setVisible(false);
  frame();
  EXPECT_TRUE(page->placed().empty());
}

TEST_F(WebViewWebKitTest, WebKitHelperProcessesEndWithTheLastPage) {
  auto first = createPage();
  auto second = createPage();
  first->load(this->page("webview_probe.html"));
  second->load(this->page("webview_probe.html"));
  // The helpers must be seen running first, or the later wait for none would prove nothing.
  ASSERT_TRUE(frameUntil([&] { return webKitChildren() >= 2; }));
  // One page ends by destroy() and the other by losing its handle, so both ways have to release
  // the shared context.
  first->destroy();
  frame();
  EXPECT_TRUE(webView_->contextAlive()) << "the second page still uses the context";
  second.reset();
  // The processes take time to exit and be reaped after the last page is gone, so the count is
  // polled over further frames.
  EXPECT_TRUE(frameUntil([] { return webKitChildren() == 0; }))
      << webKitChildren() << " WebKit processes left";
  EXPECT_FALSE(webView_->contextAlive());
}

}  // namespace
}  // namespace orb
