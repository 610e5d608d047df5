#include "platform/net/MemoryTransport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HttpPrinters.h"

namespace orb {
namespace {

using Finished = std::vector<std::pair<RequestId, HttpResponse>>;

HttpResponse reply(int status, std::string body) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// Recording happens in start, so no poll is needed. A cancelled request stays in the record, and a
// repeated address is listed again.
TEST(MemoryTransport, RecordsEveryRequestedAddressInOrder) {
  MemoryTransport transport;
  transport.start("http://a/1");
  const RequestId cancelled = transport.start("http://b/2");
  transport.cancel(cancelled);
  transport.start("http://a/1");
  EXPECT_EQ(transport.requested(),
            (std::vector<std::string>{"http://a/1", "http://b/2", "http://a/1"}));
}

TEST(MemoryTransport, AnswersOnTheNextPollAndOnlyOnce) {
  MemoryTransport transport;
  transport.answer("http://a/", reply(200, "A"));
  const RequestId id = transport.start("http://a/");
  EXPECT_EQ(transport.pendingCount(), 1u);

  Finished finished;
  transport.poll(finished);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].first, id);
  EXPECT_EQ(finished[0].second.body, "A");
  EXPECT_TRUE(finished[0].second.ok());

  finished.clear();
  transport.poll(finished);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(transport.pendingCount(), 0u);
}

// With 3 configured, polls 1 and 2 report nothing and poll 3 reports the request.
TEST(MemoryTransport, CompletesOnTheConfiguredPoll) {
  MemoryTransport transport;
  transport.setCompletionPolls(3);
  transport.start("http://a/");
  Finished finished;
  transport.poll(finished);
  transport.poll(finished);
  EXPECT_TRUE(finished.empty());
  transport.poll(finished);
  EXPECT_EQ(finished.size(), 1u);
}

// An exact answer wins over the prefixes that also match. Among prefixes the newest is asked
// first, and returning nullopt passes the request to an older one: /api/skip is declined by the
// api handler and so gets 200 from the general one.
TEST(MemoryTransport, ChoosesExactAnswersThenTheNewestMatchingHandler) {
  MemoryTransport transport;
  transport.answerPrefix("http://s/", [](const std::string& url) {
    return std::optional<HttpResponse>(reply(200, "general " + url));
  });
  // The return type is spelled out because the two branches return different types, which a lambda
  // cannot deduce.
  transport.answerPrefix("http://s/api", [](const std::string& url) -> std::optional<HttpResponse> {
    if (url.ends_with("skip")) {
      return std::nullopt;
    }
    return reply(201, "api");
  });
  transport.answer("http://s/api/exact", reply(202, "exact"));

  struct Case {
    const char* url;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"http://s/api/exact", 202, "exact"},
      {"http://s/api/other", 201, "api"},
      {"http://s/api/skip", 200, "general http://s/api/skip"},
      {"http://s/page", 200, "general http://s/page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    transport.start(c.url);
    Finished finished;
    transport.poll(finished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].second.status, c.status);
    EXPECT_EQ(finished[0].second.body, c.body);
  }
}

TEST(MemoryTransport, UnansweredAddressFailsToConnect) {
  MemoryTransport transport;
  transport.answer("http://a/", reply(200, "A"));
  transport.start("http://a/other");
  Finished finished;
  transport.poll(finished);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].second.error, HttpError::ConnectFailed);
  EXPECT_EQ(finished[0].second.status, 0);
  EXPECT_FALSE(finished[0].second.ok());
}

// The lookup happens when the request completes, so a test may script an answer after the code it
// exercises has already sent the request.
TEST(MemoryTransport, LooksTheAnswerUpWhenTheRequestCompletes) {
  MemoryTransport transport;
  transport.start("http://late/");
  transport.answer("http://late/", reply(200, "registered after the start"));
  Finished finished;
  transport.poll(finished);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].second.body, "registered after the start");
}

// Neither address is scripted, so both would be reported as failures; only the one not cancelled
// may appear.
TEST(MemoryTransport, CancelledRequestIsNeverReported) {
  MemoryTransport transport;
  const RequestId cancelled = transport.start("http://a/");
  const RequestId kept = transport.start("http://b/");
  transport.cancel(cancelled);
  Finished finished;
  transport.poll(finished);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].first, kept);
}

}  // namespace
}  // namespace orb
