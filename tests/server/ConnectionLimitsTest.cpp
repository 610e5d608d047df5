/*
 * Runs a real mediation server on a local port and checks how it treats connections over time:
 * reuse, requests sent ahead, slow clients, too many clients and shutdown. Each test starts the
 * server with its own limits, opens raw client connections and watches for replies or for the
 * server closing them. The limits are given as the overall number of connections, the number per
 * address and the time allowed. Time bounds on the client side are generous, since they only have
 * to tell the right behaviour from a stall.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OpenConnection.h"
#include "ReplyFiles.h"
#include "server/MediationServer.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;

// The blank line at the end completes the request. HTTP/1.1 keeps a connection open unless told
// otherwise, so this text can be sent repeatedly on the same one.
const std::string kRequest = "GET /get_app_cliente?id=41 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class ConnectionLimitsTest : public ::testing::Test {
 protected:
  ConnectionLimitsTest() { writeReply(data.path(), "41", R"({"id": 41})"); }

  // Limits are set before the server starts. A failed assertion returns from this helper only, not
  // from the test that called it.
  void start(ConnectionLimits limits) {
    server.setConnectionLimits(limits);
    ASSERT_TRUE(server.start());
  }

  // The connections stay open as long as the returned vector lives, so callers hold on to it even
  // when they send nothing.
  std::vector<std::unique_ptr<OpenConnection>> open(int count) {
    std::vector<std::unique_ptr<OpenConnection>> connections;
    connections.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      connections.push_back(std::make_unique<OpenConnection>(server.port()));
    }
    return connections;
  }

  orb::test::TempFolder data;
  // Declared after `data`, so it is destroyed first, while the folder it was given still exists.
  MediationServer server{data.path()};
};

TEST_F(ConnectionLimitsTest, AConnectionServesRequestAfterRequest) {
  start({});
  OpenConnection client(server.port());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(client.send(kRequest));
    EXPECT_THAT(client.receive(2000), StartsWith("HTTP/1.1 200")) << "request " << i;
  }
}

TEST_F(ConnectionLimitsTest, RequestsSentAheadAreAnsweredInOrderAndOtherMethodsRefused) {
  start({});
  OpenConnection client(server.port());
  // Four requests go out in one write. The two body bytes "ab" have to be consumed before the
  // following GET can be recognised, and the last request asks for the connection to be closed.
  ASSERT_TRUE(client.send(kRequest + "HEAD /get_app_cliente?id=41 HTTP/1.1\r\n\r\n" +
                          "POST /get_app_cliente?id=41 HTTP/1.1\r\nContent-Length: 2\r\n\r\nab" +
                          "GET /missing.html HTTP/1.1\r\nConnection: close\r\n\r\n"));
  std::string answers;
  // Replies may arrive in pieces, so they are gathered until the server closes, for at most 20
  // reads of 200 ms, about four seconds.
  for (int i = 0; i < 20 && !client.closedByServer(0); ++i) {
    answers += client.receive(200);
  }
  const std::size_t get = answers.find("HTTP/1.1 200 OK");
  // GET and HEAD give the same status line, so the second search starts just past the first match.
  const std::size_t head = answers.find("HTTP/1.1 200 OK", get + 1);
  const std::size_t post = answers.find("HTTP/1.1 405");
  const std::size_t missing = answers.find("HTTP/1.1 404");
  ASSERT_NE(missing, std::string::npos) << answers;
  EXPECT_TRUE(get < head && head < post && post < missing) << answers;
  // The first and last positions agree only if the body does not appear twice, as it would if HEAD
  // sent one too.
  EXPECT_EQ(answers.find(R"([{"id":41}])"), answers.rfind(R"([{"id":41}])"))
      << "HEAD sends no body: " << answers;
  EXPECT_TRUE(client.closedByServer(1000)) << "closed as asked";
}

// The goal of a fresh answer within 10 ms under such load is measured by tools/bench-server.sh;
// here the bound only has to tell an answer from a stall on a busy machine.
TEST_F(ConnectionLimitsTest, SlowAndIdleClientsDoNotKeepOthersWaiting) {
  // The 16 slow, 32 idle and one fresh connection make 49, below both limits of 64, so none is
  // closed for being one too many. The 30 seconds keep the slow ones open throughout the
  // measurement.
  start({64, 64, std::chrono::seconds(30)});
  auto slow = open(16);
  auto idle = open(32);
  for (auto& client : slow) {
    ASSERT_TRUE(client->connected());
    // Stops in the middle of the request line, which leaves the server waiting for the rest.
    client->send("GET /get_app_cl");
  }
  OpenConnection fresh(server.port());
  const auto asked = Clock::now();
  ASSERT_TRUE(fresh.send(kRequest));
  EXPECT_THAT(fresh.receive(5000), StartsWith("HTTP/1.1 200"));
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));
}

TEST_F(ConnectionLimitsTest, AClientThatDoesNotFinishItsRequestInTimeIsCutOff) {
  start({64, 64, std::chrono::seconds(1)});
  OpenConnection trickling(server.port());
  OpenConnection idle(server.port());
  ASSERT_TRUE(idle.send(kRequest));
  EXPECT_THAT(idle.receive(2000), StartsWith("HTTP/1.1 200"));
  // One byte every 200 ms keeps each read within its time, but never makes a whole request.
  bool cut = false;
  // Forty waits of 200 ms allow about eight seconds for a limit of one second.
  for (int i = 0; i < 40 && !cut; ++i) {
    trickling.send("G");
    cut = trickling.closedByServer(200);
  }
  EXPECT_TRUE(cut) << "a trickling client is cut off";
  EXPECT_TRUE(idle.closedByServer(3000)) << "an idle connection is closed";
}

TEST_F(ConnectionLimitsTest, ConnectionsBeyondTheLimitPerAddressAreClosedTheNewestFirst) {
  start({64, 3, std::chrono::seconds(30)});
  auto first = open(3);
  for (auto& client : first) {
    // A full exchange shows that the server has accepted each of the three before the extra one
    // arrives.
    ASSERT_TRUE(client->send(kRequest));
    ASSERT_THAT(client->receive(2000), StartsWith("HTTP/1.1 200"));
  }
  // The watch looks every 100 ms; after a few looks it has seen the first three as older.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  OpenConnection extra(server.port());
  EXPECT_TRUE(extra.closedByServer(3000));
  for (auto& client : first) {
    // Asking again on the same connections shows that closing the extra one did not disturb them.
    ASSERT_TRUE(client->send(kRequest));
    EXPECT_THAT(client->receive(2000), StartsWith("HTTP/1.1 200")) << "the older ones stay";
  }
}

TEST_F(ConnectionLimitsTest, StoppingEndsConnectionsKeptOpenBetweenRequests) {
  start({64, 64, std::chrono::seconds(60)});
  auto idle = open(4);
  for (auto& client : idle) {
    ASSERT_TRUE(client->send(kRequest));
    ASSERT_THAT(client->receive(2000), HasSubstr("200"));
  }
  // With a limit of 60 seconds, a stop that waited for idle clients to time out would clearly
  // exceed the 10 seconds allowed below.
  const auto stopping = Clock::now();
  server.stop();
  // Far below the idle limit the connections would otherwise be waited out for.
  EXPECT_LT(Clock::now() - stopping, std::chrono::seconds(10));
  EXPECT_TRUE(idle.front()->closedByServer(1000));
}

}  // namespace
}  // namespace orb::server::test
