#include "platform/sdk/WebViewStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using LoadState = WebViewPageStandIn::LoadState;

constexpr const char* kPage = "http://houseads.test/banner.html?id_recurso=7";

// Holds the host and the event list that the page callbacks write to through `this`.
class WebViewStandInTest : public ::testing::Test {
 protected:
  // A page whose callbacks write what they got to `events`, as "kind:value".
  std::shared_ptr<WebViewPage> createPage(WebViewPageOptions options = {}) {
    WebViewCallbacks callbacks;
    callbacks.message = [this](const std::string& m) { events.push_back("message:" + m); };
    callbacks.error = [this](const std::string& e) { events.push_back("error:" + e); };
    callbacks.httpError = [this](int status) {
      events.push_back("http:" + std::to_string(status));
    };
    callbacks.loaded = [this](const std::string& url) { events.push_back("loaded:" + url); };
    return host.webView().createPage(std::move(callbacks), std::move(options));
  }

  std::shared_ptr<WebViewPageStandIn> standIn(const std::shared_ptr<WebViewPage>& page) {
    return std::dynamic_pointer_cast<WebViewPageStandIn>(page);
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& text) {
    const std::filesystem::path file = host.dataFolder() / name;
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement and can be loaded right away. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  TestHost host;
  std::vector<std::string> events;
};

TEST_F(WebViewStandInTest, ANewPageIsHiddenEmptyAndKeepsTheMarginsAndVisibilityItIsGiven) {
  auto page = createPage();
  EXPECT_FALSE(page->visible());
  EXPECT_EQ(page->margins(), WebViewMargins{});
  EXPECT_EQ(page->url(), "");
  EXPECT_EQ(standIn(page)->loadState(), LoadState::Empty);

  page->setMargins({0, 1785, 0, 0});
  page->setVisible(true);
  EXPECT_EQ(page->margins(), (WebViewMargins{0, 1785, 0, 0}));
  EXPECT_TRUE(page->visible());
  // Changing margins or visibility is not a load, so no callback follows even after some frames.
  host.step(3);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(WebViewStandInTest, NegativeMarginsAreTakenAsZeroAndLogged) {
  auto page = createPage();
  page->setMargins({-5, 20, 0, -1});
  // Only the negative sides change; the 20 is kept.
  EXPECT_EQ(page->margins(), (WebViewMargins{0, 20, 0, 0}));
  EXPECT_TRUE(Log::contains("WebViewPage: negative margins are taken as 0"));
}

TEST_F(WebViewStandInTest, AnHttpAddressIsFetchedThroughTheHostAndReportedOnALaterFrame) {
  host.answer(kPage, 200, "<html>banner</html>");
  auto page = createPage();
  page->load(kPage);
  // The address is set as soon as load() is called, before there is any reply.
  EXPECT_EQ(page->url(), kPage);
  EXPECT_EQ(standIn(page)->loadState(), LoadState::Loading);
  EXPECT_THAT(events, IsEmpty()) << "never from inside load()";
  // The request itself goes out inside load(); just the report waits.
  EXPECT_THAT(host.web().requested(), ElementsAre(kPage));

  host.step(2);  // the HTTP service hands the reply out on the second frame
  EXPECT_THAT(events, ElementsAre(std::string("loaded:") + kPage));
  EXPECT_EQ(standIn(page)->body(), "<html>banner</html>");
  EXPECT_EQ(standIn(page)->status(), 200);
  EXPECT_EQ(standIn(page)->loadState(), LoadState::Loaded);
  // Further frames must not report the same load again.
  host.step(3);
  EXPECT_THAT(events, SizeIs(1));
}

// A 404 is still a page that loaded: its status comes first, then loaded, and its body is kept.
// The error callback stays silent.
TEST_F(WebViewStandInTest, AnErrorStatusReportsTheStatusThenTheLoadedErrorPage) {
  host.answer(kPage, 404, "not here");
  auto page = createPage();
  page->load(kPage);
  host.step(2);
  EXPECT_THAT(events, ElementsAre("http:404", std::string("loaded:") + kPage));
  EXPECT_EQ(standIn(page)->body(), "not here");
  EXPECT_EQ(standIn(page)->status(), 404);
}

TEST_F(WebViewStandInTest, AnErrorStatusWithoutItsCallbackStillEndsInLoaded) {
  host.answer(kPage, 500, "");
  // Only `loaded` is set. The missing status callback has to be passed over without cutting off
  // the one after it.
  WebViewCallbacks callbacks;
  callbacks.loaded = [this](const std::string& url) { events.push_back("loaded:" + url); };
  auto page = host.webView().createPage(std::move(callbacks));
  page->load(kPage);
  host.step(2);
  EXPECT_THAT(events, ElementsAre(std::string("loaded:") + kPage));
}

// The host has no answer for this address, so there is no status or page to report, just the
// error.
TEST_F(WebViewStandInTest, AnAddressNobodyAnswersIsAPageErrorWithNoLoaded) {
  auto page = createPage();
  page->load(kPage);
  host.step(2);
  ASSERT_THAT(events, SizeIs(1));
  EXPECT_THAT(events[0], StartsWith(std::string("error:cannot load ") + kPage));
  EXPECT_EQ(standIn(page)->loadState(), LoadState::Failed);
  EXPECT_EQ(standIn(page)->body(), "");
}

TEST_F(WebViewStandInTest, WithoutAnHttpServiceAnHttpLoadFailsOnALaterFrame) {
  // Takes the HTTP service away while the host itself lives on, so that load() finds none.
  Service<Http>::uninstall(&host.http());
  auto page = createPage();
  page->load(kPage);
  EXPECT_THAT(events, IsEmpty());
  host.step();
  // Put back before the ASSERT, which leaves the test at once when it fails and would otherwise
  // skip this.
  Service<Http>::install(&host.http());
  ASSERT_THAT(events, SizeIs(1));
  EXPECT_THAT(events[0], ::testing::HasSubstr("no HTTP service"));
}

TEST_F(WebViewStandInTest, AFileAddressReadsTheFileWithItsEscapesDecodedAndItsQueryIgnored) {
  const auto file = writeFile("my page.html", "<html>local</html>");
  std::string url = "file://" + file.string();
  // The space in the file's name is escaped in the address, while the file on disk keeps it.
  url.replace(url.find(' '), 1, "%20");
  url += "?enviar_eventos=true";
  auto page = createPage();
  page->load(url);
  EXPECT_THAT(events, IsEmpty());
  host.step();
  // The address is reported as it was given, with its escape and query, not as the decoded path.
  EXPECT_THAT(events, ElementsAre("loaded:" + url));
  EXPECT_EQ(standIn(page)->body(), "<html>local</html>");
  // A file has no HTTP status, so it stays 0, and no web request is made.
  EXPECT_EQ(standIn(page)->status(), 0);
  EXPECT_THAT(host.web().requested(), IsEmpty());
}

TEST_F(WebViewStandInTest, FileLoadsTakeTheConfiguredNumberOfFrames) {
  const auto file = writeFile("a.html", "a");
  // With 3 frames set, two steps bring nothing and the third brings the event.
  host.webView().setLoadFrames(3);
  auto page = createPage();
  page->load("file://" + file.string());
  host.step(2);
  EXPECT_THAT(events, IsEmpty());
  host.step();
  EXPECT_THAT(events, SizeIs(1));
}

// Each parameter is an address in which "DATA" stands for the host's data folder, a path that is
// known only when the test runs.
class WebViewBadAddressTest : public WebViewStandInTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(WebViewBadAddressTest, AnAddressThatCannotBeLoadedIsAPageErrorOnALaterFrame) {
  // The file exists, so the addresses that nearly name it fail because of their form and not
  // because the file is missing.
  writeFile("there.html", "x");
  std::string url = GetParam();
  if (const auto at = url.find("DATA"); at != std::string::npos) {
    url.replace(at, 4, host.dataFolder().string());
  }
  auto page = createPage();
  page->load(url);
  EXPECT_THAT(events, IsEmpty());
  host.step();
  ASSERT_THAT(events, SizeIs(1)) << url;
  EXPECT_THAT(events[0], StartsWith("error:cannot load " + url));
  EXPECT_EQ(standIn(page)->loadState(), LoadState::Failed);
  // The page keeps the address that failed.
  EXPECT_EQ(page->url(), url);
}

// Covers a missing file, the folder itself, a file address without a path, broken percent escapes,
// other schemes and text with no scheme.
INSTANTIATE_TEST_SUITE_P(Cases, WebViewBadAddressTest,
                         ::testing::Values("file://DATA/missing.html", "file://DATA",
                                           "file://there.html", "file://DATA/there%2.html",
                                           "file://DATA/there%zz.html", "market://details?id=7",
                                           "javascript:alert(1)", "there.html", ""));

TEST_F(WebViewStandInTest, ANewLoadAbandonsTheOneInProgress) {
  host.answer(kPage, 200, "first");
  const auto file = writeFile("second.html", "second");
  auto page = createPage();
  page->load(kPage);
  page->load("file://" + file.string());
  // Four frames are more than the two an HTTP reply takes, so the abandoned load would have shown
  // up by now.
  host.step(4);
  EXPECT_THAT(events, ElementsAre("loaded:file://" + file.string()));
  EXPECT_EQ(standIn(page)->body(), "second");
}

// The two ways to end a page: an explicit call, or letting go of the last handle.
enum class Ending { Destroy, DropHandle };

class WebViewPageEndTest : public WebViewStandInTest,
                           public ::testing::WithParamInterface<std::tuple<Ending, bool>> {};

// Runs for both endings and both kinds of load, four cases in all. A queued script message is
// waiting as well, so neither it nor the load may call back.
TEST_P(WebViewPageEndTest, APageEndedWhileLoadingNeverCallsBack) {
  const auto [ending, overHttp] = GetParam();
  host.answer(kPage, 200, "late");
  const auto file = writeFile("late.html", "late");
  auto page = createPage();
  page->evaluateJavaScript("orbwright.postMessage('queued')");
  page->load(overHttp ? std::string(kPage) : "file://" + file.string());
  if (ending == Ending::Destroy) {
    page->destroy();
    EXPECT_TRUE(page->destroyed());
  } else {
    // The list of live pages must not keep the page alive, or dropping this handle would not end
    // it.
    page.reset();
  }
  host.step(4);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(host.webView().pages(), IsEmpty());
  // Ending the page also withdraws its HTTP request.
  EXPECT_EQ(host.http().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebViewPageEndTest,
                         ::testing::Combine(::testing::Values(Ending::Destroy, Ending::DropHandle),
                                            ::testing::Bool()));

TEST_F(WebViewStandInTest, APageMayEndItselfFromItsOwnCallback) {
  host.answer(kPage, 404, "gone");
  std::shared_ptr<WebViewPage> page;
  WebViewCallbacks callbacks;
  callbacks.httpError = [&](int status) {
    events.push_back("http:" + std::to_string(status));
    page->destroy();
    page.reset();
  };
  callbacks.loaded = [this](const std::string&) { events.push_back("loaded"); };
  page = host.webView().createPage(std::move(callbacks));
  page->load(kPage);
  host.step(3);
  EXPECT_THAT(events, ElementsAre("http:404")) << "no loaded after the page destroyed itself";
  EXPECT_THAT(host.webView().pages(), IsEmpty());
}

TEST_F(WebViewStandInTest, ADestroyedPageIsHiddenAndIgnoresEveryLaterCall) {
  auto page = createPage();
  page->setVisible(true);
  page->load(kPage);
  page->destroy();
  // A second destroy() is allowed and changes nothing.
  page->destroy();
  EXPECT_FALSE(page->visible());
  page->setVisible(true);
  page->setMargins({1, 2, 3, 4});
  page->load("file:///elsewhere.html");
  page->evaluateJavaScript("orbwright.postMessage('x')");
  standIn(page)->sendMessage("y");
  host.step(3);
  EXPECT_FALSE(page->visible());
  EXPECT_EQ(page->margins(), WebViewMargins{});
  // The address from before destroy() stays; the later load() does not replace it.
  EXPECT_EQ(page->url(), kPage);
  EXPECT_THAT(standIn(page)->scripts(), IsEmpty());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(WebViewStandInTest, ScriptsAreRecordedAndTheChannelCallSendsItsTextOnALaterFrame) {
  auto page = createPage();
  // Has no channel call, so it is recorded but sends nothing.
  page->evaluateJavaScript("document.body.style.background = 'black'");
  page->evaluateJavaScript("orbwright.postMessage('ua=' + navigator.userAgent);");
  EXPECT_THAT(standIn(page)->scripts(),
              ElementsAre("document.body.style.background = 'black'",
                          "orbwright.postMessage('ua=' + navigator.userAgent);"));
  EXPECT_THAT(events, IsEmpty());
  host.step();
  EXPECT_THAT(events, ElementsAre(std::string("message:ua=") + WebViewStandIn::kDefaultUserAgent));
}

// The page's own user agent replaces the default wherever a script asks for it.
TEST_F(WebViewStandInTest, APageGivenAUserAgentReportsThatOne) {
  WebViewPageOptions options;
  options.userAgent = "Custom/2";
  options.transparentBackground = true;
  auto page = createPage(options);
  EXPECT_EQ(standIn(page)->userAgent(), "Custom/2");
  EXPECT_TRUE(standIn(page)->options().transparentBackground);
  page->evaluateJavaScript("orbwright.postMessage(navigator.userAgent)");
  host.step();
  EXPECT_THAT(events, ElementsAre("message:Custom/2"));
}

TEST_F(WebViewStandInTest, MessagesFromThePageArriveInOrderOnTheNextFrame) {
  auto page = createPage();
  standIn(page)->sendMessage("close");
  // The text holds colons of its own and must arrive whole, with just the test's "message:" put
  // before it.
  standIn(page)->sendMessage("open:market://details?id=42");
  EXPECT_THAT(events, IsEmpty());
  host.step();
  EXPECT_THAT(events, ElementsAre("message:close", "message:open:market://details?id=42"));
}

TEST_F(WebViewStandInTest, ThePagesListHoldsTheLiveOnesOldestFirst) {
  auto first = createPage();
  auto second = createPage();
  auto third = createPage();
  // One page is destroyed while its handle is still held and another ends by losing its handle.
  // Both leave the list.
  second->destroy();
  third.reset();
  EXPECT_THAT(host.webView().pages(), ElementsAre(standIn(first)));
  EXPECT_EQ(host.webView().newestPage(), standIn(first));
  // Counts the pages ever made, including the two that have ended.
  EXPECT_EQ(host.webView().pagesCreated(), 3);
  first.reset();
  EXPECT_EQ(host.webView().newestPage(), nullptr);
}

TEST_F(WebViewStandInTest, TheServiceIsTheTestHostsWebView) {
  EXPECT_EQ(Service<WebView>::tryGet(), &host.webView());
}

}  // namespace
}  // namespace orb::test
