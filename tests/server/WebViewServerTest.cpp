/*
 * Loads pages through the test host's web view over real HTTP from a server that runs in the same
 * process on the shipped data. Frames are stepped by hand, and each step polls the HTTP client, so
 * a load moves forward just while a test steps. Callbacks append short texts to one list, which
 * the tests compare in order. The request log goes to a string stream that is read after the
 * server has stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LogLines.h"
#include "ShippedData.h"
#include "platform/core/Service.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "server/MediationServer.h"
#include "tests/support/TestHost.h"

namespace orb::server::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The web view stand-in on a test host whose HTTP goes over loopback to the reference server
// serving the shipped data.
class WebViewServerTest : public ::testing::Test {
 protected:
  WebViewServerTest() {
    // The host's network stage now polls the client that uses real sockets. Without this, requests
    // would be sent to it but never move on.
    host.host().stages().network = [this] { http.poll(); };
    EXPECT_TRUE(server.start());
  }
  ~WebViewServerTest() override {
    // The stage must let go of `http` before the members are destroyed, because `http` goes before
    // `host` does.
    host.host().stages().network = [this] { host.http().poll(); };
  }

  // The callbacks capture the fixture and write to `events`, so the order of the entries is the
  // order of the calls.
  std::shared_ptr<WebViewPage> createPage() {
    WebViewCallbacks callbacks;
    callbacks.error = [this](const std::string& e) { events.push_back("error:" + e); };
    callbacks.httpError = [this](int s) { events.push_back("http:" + std::to_string(s)); };
    callbacks.loaded = [this](const std::string& url) { events.push_back("loaded:" + url); };
    return host.webView().createPage(std::move(callbacks));
  }

  // Steps frames, a millisecond apart in real time, until some callback came or 8 s passed.
  void stepUntilCalledBack() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (events.empty() && std::chrono::steady_clock::now() < deadline) {
      host.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<nlohmann::json> logLines() {
    // Stopping first means no request is still being logged while the stream is read. The server
    // answers nothing after this, so it has to be a test's last step.
    server.stop();
    return parseLogLines(requestLog.str());
  }

  // The order of these members matters: `http` must exist before the service that installs it, and
  // `requestLog` before the server that keeps its address. They are destroyed in reverse, so each
  // user goes before what it uses.
  orb::test::TestHost host;
  Http http{std::make_unique<CurlTransport>(HttpOptions{})};
  ScopedService<Http> installedHttp{http};
  std::ostringstream requestLog;
  MediationServer server{kShippedAssets / "server", &requestLog};
  std::vector<std::string> events;
};

TEST_F(WebViewServerTest, APageLoadedFromTheServerHoldsItsTextAndLeavesAnImpressionInTheLog) {
  const std::string url = server.baseUrl() +
                          "defaultInterAndroid.html?enviar_eventos=true&app_origen=41"
                          "&id_recurso=interPorDefecto&id_campanya=CampanyaPorDefecto";
  auto page = createPage();
  page->load(url);
  stepUntilCalledBack();
  EXPECT_THAT(events, ElementsAre("loaded:" + url));
  auto standIn = host.webView().newestPage();
  ASSERT_NE(standIn, nullptr);
  EXPECT_THAT(standIn->body(), HasSubstr("Plovia games"));
  EXPECT_EQ(standIn->status(), 200);

  const auto lines = logLines();
  // One load makes exactly one request, so the impression is counted once.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["path"], "/defaultInterAndroid.html");
  EXPECT_EQ(lines[0]["query"]["id_campanya"], "CampanyaPorDefecto");
  EXPECT_EQ(lines[0]["query"]["id_recurso"], "interPorDefecto");
}

TEST_F(WebViewServerTest, APageTheServerDoesNotHaveEndsInItsHttpErrorThenLoaded) {
  const std::string url = server.baseUrl() + "nothing_here.html";
  auto page = createPage();
  page->load(url);
  stepUntilCalledBack();
  // Stepping stops at the first callback, which may be the error alone; one more frame lets the
  // loaded callback follow.
  host.step();
  EXPECT_THAT(events, ElementsAre("http:404", "loaded:" + url));
}

TEST_F(WebViewServerTest, APageDestroyedWhileTheServerAnswersNeverCallsBack) {
  auto page = createPage();
  page->load(server.baseUrl() + "plovia_gdpr.html");
  // Called before any frame is stepped, so the request is still under way when its page goes.
  page->destroy();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // The event list should stay empty here, so the loop watches the pending requests instead, for
  // at most 8 seconds.
  while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    host.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Two more frames give a late callback the chance to show itself before the list is checked.
  host.step(2);
  EXPECT_EQ(http.pendingCount(), 0u);
  EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace orb::server::test
