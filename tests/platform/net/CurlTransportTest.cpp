/*
 * Runs CurlTransport against real loopback sockets and checks how each way a request can end is
 * reported: a reply with its status, a size cap, redirects, foreign schemes, timeouts, a refused
 * connection and cancellation. Most tests pass an address to pollUntilDone, which starts it and
 * keeps polling until that request's id turns up. The replies come from a LocalServer that the
 * fixture builds anew for each test, while RefusingPort supplies an address where nobody answers.
 * Tests that care about what a particular poll reports call start, cancel and poll directly.
 */
#include "platform/net/CurlTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HttpPrinters.h"
#include "LocalServer.h"

namespace orb {
namespace {

using Finished = std::vector<std::pair<RequestId, HttpResponse>>;

// 65536 bytes, so /sized/65536 just fits and /sized/65537 is one byte too long.
constexpr std::size_t kCap = 64 * 1024;

// Starts a GET and polls, a frame every millisecond, until the transport reports it.
HttpResponse pollUntilDone(HttpTransport& transport, const std::string& url) {
  const RequestId id = transport.start(url);
  Finished finished;
  // Eight seconds is longer than the one-second limits set by the timeout tests, so those limits
  // end the request first. It is shorter than the default low-speed and total limits of 10 and 15
  // seconds, so a stalled reply under the defaults would run into this deadline instead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (std::chrono::steady_clock::now() < deadline) {
    transport.poll(finished);
    for (auto& [doneId, response] : finished) {
      if (doneId == id) {
        // The name refers to an element of the vector, not to a local variable, so without the
        // move the return would copy the whole body.
        return std::move(response);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no completion for " << url;
  return {};
}

// A loopback port with a socket bound to it but not listening: connecting is refused.
class RefusingPort {
 public:
  // The port in the zeroed address is 0, which makes bind pick a free one, and getsockname then
  // reads back which it was. Keeping the descriptor open reserves the port, so no other process
  // can start listening there while a test expects a refusal.
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), size);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
    port_ = ntohs(addr.sin_port);
  }
  // Closing gives the port up, so the object must outlive the requests sent to it.
  ~RefusingPort() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

HttpOptions smallCap() {
  HttpOptions o;
  o.maxBodyBytes = kCap;
  return o;
}

// The server is a member and the transports are locals of the test bodies, so each transport is
// gone before its server shuts down.
class CurlTransportTest : public ::testing::Test {
 protected:
  test::LocalServer server;
};

// A 404 or 500 is still a complete reply: error stays None and the body is kept, and only ok()
// tells it from a success.
TEST_F(CurlTransportTest, RepliesCarryTheirStatusAndBodyAsText) {
  struct Case {
    const char* path;
    int status;
    const char* body;
    bool ok;
  };
  const Case cases[] = {
      {"/text", 200, "hello, maze", true},
      {"/missing", 404, "no such page", false},
      {"/broken", 500, "server fault", false},
  };
  // One transport serves all three rows, so nothing of an earlier reply may show up in a later
  // one.
  CurlTransport transport;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResponse r = pollUntilDone(transport, server.url(c.path));
    EXPECT_EQ(r.error, HttpError::None);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.ok(), c.ok);
  }
}

// The cap is inclusive: 65536 bytes pass with a cap of 65536.
TEST_F(CurlTransportTest, BodyOfExactlyTheCapArrivesWhole) {
  CurlTransport transport(smallCap());
  const HttpResponse r = pollUntilDone(transport, server.url("/sized/" + std::to_string(kCap)));
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.body.size(), kCap);
}

// The two paths need different checks. /sized/65537 announces its length in the headers, while
// /endless announces none, so only counting the bytes as they arrive can stop it. Either way the
// part already received is dropped and the body is empty.
TEST_F(CurlTransportTest, BodyPastTheCapIsAbortedWhetherOrNotItsLengthIsAnnounced) {
  const std::string paths[] = {"/sized/" + std::to_string(kCap + 1), "/endless"};
  CurlTransport transport(smallCap());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const HttpResponse r = pollUntilDone(transport, server.url(path));
    EXPECT_EQ(r.error, HttpError::BodyTooLarge) << r.errorText;
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.ok());
  }
}

// The default limit is three redirects. /hop/3 goes through /hop/2 and /hop/1 to /hop/0, which is
// exactly three; /hop/4 would need a fourth.
TEST_F(CurlTransportTest, RedirectsAreFollowedUpToTheLimitAndNoFurther) {
  CurlTransport transport;
  const HttpResponse followed = pollUntilDone(transport, server.url("/hop/3"));
  EXPECT_TRUE(followed.ok()) << followed.errorText;
  EXPECT_EQ(followed.body, "arrived");

  const HttpResponse refused = pollUntilDone(transport, server.url("/hop/4"));
  EXPECT_EQ(refused.error, HttpError::TooManyRedirects);
  EXPECT_FALSE(refused.ok());
}

// The first address is plain HTTP, so the scheme has to be checked again on the redirect's target.
// The empty body shows that nothing was read from the file.
TEST_F(CurlTransportTest, RedirectToAnotherSchemeIsRefused) {
  CurlTransport transport;
  const HttpResponse r = pollUntilDone(transport, server.url("/to-file"));
  EXPECT_EQ(r.error, HttpError::UnsupportedScheme) << r.errorText;
  EXPECT_TRUE(r.body.empty());
}

// /stall sends one byte and then goes silent. The low-speed limit keeps its default of 10 seconds,
// so the total limit of one second strikes first, and the byte that did arrive is not handed out.
TEST_F(CurlTransportTest, ReplyThatOutlastsTheTotalTimeoutGivesTimeout) {
  HttpOptions o;
  o.totalTimeoutSeconds = 1;
  CurlTransport transport(o);
  const HttpResponse r = pollUntilDone(transport, server.url("/stall"));
  EXPECT_EQ(r.error, HttpError::Timeout) << r.errorText;
  EXPECT_TRUE(r.body.empty());
}

// The mirror image of the test above: one byte is far below the default of 100 bytes per second,
// and the total limit stays at 15 seconds, so the low-speed limit is the one that fires.
TEST_F(CurlTransportTest, ReplyBelowTheLowSpeedLimitGivesTooSlow) {
  HttpOptions o;
  o.lowSpeedSeconds = 1;
  CurlTransport transport(o);
  const HttpResponse r = pollUntilDone(transport, server.url("/stall"));
  EXPECT_EQ(r.error, HttpError::TooSlow) << r.errorText;
}

// No reply ever came, so the status stays 0 and errorText has to carry the explanation.
TEST(CurlTransport, RefusedConnectionGivesConnectFailedAndNoStatus) {
  RefusingPort port;
  CurlTransport transport;
  const HttpResponse r = pollUntilDone(transport, port.url());
  EXPECT_EQ(r.error, HttpError::ConnectFailed) << r.errorText;
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.errorText.empty());
}

// start returns an id even for an address it will not fetch, and the refusal comes out of poll
// like any other completion, so callers need only one path for errors. The FILE row shows that the
// case of the scheme does not matter. An address without a scheme, or with a space in its host,
// counts as invalid rather than unsupported.
TEST(CurlTransport, AddressesThatAreNotHttpAreRefusedOnTheNextPoll) {
  struct Case {
    const char* url;
    HttpError error;
  };
  const Case cases[] = {
      {"file:///etc/passwd", HttpError::UnsupportedScheme},
      {"FILE:///etc/passwd", HttpError::UnsupportedScheme},
      {"ftp://127.0.0.1/", HttpError::UnsupportedScheme},
      {"gopher://127.0.0.1/", HttpError::UnsupportedScheme},
      {"", HttpError::InvalidUrl},
      {"no scheme at all", HttpError::InvalidUrl},
      {"http://exa mple.com/", HttpError::InvalidUrl},
  };
  CurlTransport transport;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const RequestId id = transport.start(c.url);
    Finished finished;
    transport.poll(finished);
    // Must be fatal, because the checks below index the first element.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, id);
    EXPECT_EQ(finished[0].second.error, c.error) << finished[0].second.errorText;
    EXPECT_EQ(finished[0].second.status, 0);
    EXPECT_TRUE(finished[0].second.body.empty());
  }
}

// Cancels at three stages: before any poll, after a refusal that still waits to be reported, and
// after a poll has taken the request up. None of the three may surface later.
TEST_F(CurlTransportTest, CancelledRequestsAreNeverReported) {
  CurlTransport transport;
  const RequestId beforePoll = transport.start(server.url("/text"));
  const RequestId refused = transport.start("file:///etc/passwd");
  const RequestId inFlight = transport.start(server.url("/text"));
  transport.cancel(beforePoll);
  transport.cancel(refused);
  Finished finished;
  transport.poll(finished);
  transport.cancel(inFlight);

  // This request bounds the wait: polling goes on until it is back, which gives a stray report of
  // a cancelled one time to appear and spoil the final count.
  const RequestId later = transport.start(server.url("/missing"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  auto laterDone = [&] {
    return std::any_of(finished.begin(), finished.end(),
                       [later](const auto& entry) { return entry.first == later; });
  };
  while (!laterDone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    transport.poll(finished);
  }
  ASSERT_TRUE(laterDone());
  EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
}  // namespace orb
