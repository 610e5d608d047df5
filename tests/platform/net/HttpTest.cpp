/*
 * Tests Http, the layer that takes requests from game code, passes them to a transport and
 * delivers the responses during poll. A response reaches its caller through a callback or by
 * resuming a coroutine that awaits the request. The fixture scripts a MemoryTransport and makes
 * the host's network stage call http.poll, so one host.step is one poll. With that setup a request
 * made between frames is answered on the second poll. The last test puts CurlTransport and a
 * LocalServer underneath to check the same delay with real sockets.
 */
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "HttpPrinters.h"
#include "LocalServer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/MemoryTransport.h"
#include "tests/support/TestHost.h"

namespace orb {
namespace {

// The counter tells a step that never resumed from one that resumed once or twice. The coroutines
// write through a plain pointer, so an Outcome must outlive the step that fills it.
struct Outcome {
  std::optional<HttpResponse> response;
  int resumed = 0;
};

// Runs HTTP requests as host timed steps, as game components do.
class Fetcher : public Behaviour {
 public:
  // The address is taken by value because the coroutine keeps its parameters in its own frame; a
  // reference could dangle once the step suspends.
  Task fetch(std::string url, Outcome* out) {
    HttpResponse r = co_await Service<Http>::get().get(std::move(url));
    ++out->resumed;
    out->response = std::move(r);
  }
  // Awaits a request that the caller has already started. Holding it by value keeps it alive for
  // as long as the step waits.
  Task awaitLater(HttpAwaitable request, Outcome* out) {
    out->response = co_await request;
    ++out->resumed;
  }
};

HttpResponse reply(int status, std::string body) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

class HttpTest : public ::testing::Test {
 protected:
  // Http owns the transport, and the raw pointer is kept only to script answers, so it is valid
  // just as long as http is. It is declared before http because members are initialised in that
  // order and http is built from it.
  HttpTest() : memory(new MemoryTransport), http(std::unique_ptr<HttpTransport>(memory)) {
    memory->answer("http://s/a", reply(200, "A"));
    memory->answer("http://s/b", reply(404, "B"));
    // The host is declared after http and so destroyed first, which means this callback cannot
    // outlive the Http it polls.
    host.host().stages().network = [this] { http.poll(); };
  }

  MemoryTransport* memory;
  Http http;
  test::TestHost host;
  // After the host, which installs an Http of its own.
  ScopedService<Http> installedHttp{http};
  Fetcher* fetcher = GameObject::create("Fetcher")->addComponent<Fetcher>();
};

TEST_F(HttpTest, CompletionArrivesOnThePollOfTheNextFrame) {
  std::vector<std::string> bodies;
  http.get("http://s/a", [&](const HttpResponse& r) { bodies.push_back(r.body); });
  EXPECT_TRUE(bodies.empty());
  http.poll();  // the frame that started it: the transport has it, the caller must wait
  EXPECT_TRUE(bodies.empty());
  http.poll();
  EXPECT_EQ(bodies, std::vector<std::string>{"A"});
  EXPECT_EQ(http.pendingCount(), 0u);
}

// The second get runs inside poll, while completions are being delivered. Poll 1 delivers nothing,
// poll 2 delivers A and starts B, and poll 3 delivers B: a new request never completes within the
// poll that started it.
TEST_F(HttpTest, RequestStartedFromACompletionArrivesOnTheFollowingPoll) {
  std::vector<std::string> bodies;
  http.get("http://s/a", [&](const HttpResponse& first) {
    bodies.push_back(first.body);
    http.get("http://s/b", [&](const HttpResponse& second) { bodies.push_back(second.body); });
  });
  http.poll();
  http.poll();
  EXPECT_EQ(bodies, std::vector<std::string>{"A"});
  http.poll();
  EXPECT_EQ(bodies, (std::vector<std::string>{"A", "B"}));
}

// Both requests fall due on the same poll. The exception must not leave poll, and the log has to
// name both its text and the address it belongs to.
TEST_F(HttpTest, ThrowingCompletionIsLoggedAndTheOthersStillArrive) {
  Log::clear();
  int delivered = 0;
  http.get("http://s/a", [](const HttpResponse&) { throw std::runtime_error("handler broke"); });
  http.get("http://s/b", [&](const HttpResponse& r) { delivered = r.status; });
  http.poll();
  http.poll();
  EXPECT_EQ(delivered, 404);
  EXPECT_TRUE(Log::contains("handler broke"));
  EXPECT_TRUE(Log::contains("http://s/a"));
}

// startCoroutine runs the step up to its co_await at once, so the request is already out before
// the first frame. The scheduler's count of 0 shows that the finished step is not kept.
TEST_F(HttpTest, AwaitingStepResumesWithTheResponseOnALaterFrame) {
  Outcome out;
  fetcher->startCoroutine(fetcher->fetch("http://s/b", &out));
  host.step();
  EXPECT_EQ(out.resumed, 0);
  host.step();
  EXPECT_EQ(out.resumed, 1);
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->status, 404);
  EXPECT_EQ(out.response->body, "B");
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

// No answer is scripted for this address, so the transport reports a failed connection. It reaches
// the step as an ordinary response, not as an exception.
TEST_F(HttpTest, AwaitingStepSeesTransportFailures) {
  Outcome out;
  fetcher->startCoroutine(fetcher->fetch("http://nowhere/", &out));
  host.step(2);
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->error, HttpError::ConnectFailed);
  EXPECT_FALSE(out.response->ok());
}

TEST_F(HttpTest, ResponseThatIsAlreadyInIsReturnedWithoutSuspending) {
  HttpAwaitable request = http.get("http://s/a");
  host.step(2);
  EXPECT_TRUE(request.await_ready());
  Outcome out;
  fetcher->startCoroutine(fetcher->awaitLater(std::move(request), &out));
  // Checked without another host.step: the step ran to its end inside startCoroutine.
  EXPECT_EQ(out.resumed, 1);
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->body, "A");
}

// The second step proves that responses were delivered at all, and the pending count that the
// stopped step's request does not linger.
TEST_F(HttpTest, StepStoppedBeforeTheResponseIsNeverResumed) {
  Outcome stopped;
  Outcome kept;
  CoroutineHandle doomed = fetcher->startCoroutine(fetcher->fetch("http://s/a", &stopped));
  fetcher->startCoroutine(fetcher->fetch("http://s/b", &kept));
  fetcher->stopCoroutine(doomed);
  host.step(2);
  EXPECT_EQ(stopped.resumed, 0);
  EXPECT_EQ(kept.resumed, 1);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpTest, DeactivatingTheOwnerWhileARequestIsOutStopsTheStep) {
  Outcome out;
  fetcher->startCoroutine(fetcher->fetch("http://s/a", &out));
  fetcher->gameObject().setActive(false);
  // One frame more than an answer needs, so a late resume would be noticed too.
  host.step(3);
  EXPECT_EQ(out.resumed, 0);
}

// Uses the wait directly, without a coroutine: finishing calls the callback exactly once, and
// await_resume can then fetch the response.
TEST_F(HttpTest, ExternalWaitFinishesWhenTheResponseIsIn) {
  HttpAwaitable request = http.get("http://s/a");
  std::shared_ptr<ExternalWait> wait = request.externalWait();
  int resumed = 0;
  wait->setOnFinish([&] { ++resumed; });
  http.poll();
  EXPECT_FALSE(wait->finished());
  http.poll();
  EXPECT_TRUE(wait->finished());
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(request.await_resume().body, "A");
}

TEST(HttpOverCurl, ReplyFromALocalServerArrivesOnALaterFrame) {
  test::LocalServer server;
  Http http(std::make_unique<CurlTransport>());
  std::optional<HttpResponse> got;
  http.get(server.url("/text"), [&](const HttpResponse& r) { got = r; });
  // Give the server every chance to answer before the frame's HTTP stage runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  http.poll();
  // The delay of a frame holds even when the server has probably answered already.
  EXPECT_FALSE(got);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!got && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http.poll();
  }
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok()) << got->errorText;
  EXPECT_EQ(got->body, "hello, maze");
}

}  // namespace
}  // namespace orb
