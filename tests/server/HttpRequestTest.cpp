/*
 * Feeds byte strings to HttpRequest::read and checks what it makes of them, with no socket
 * involved. A read ends as complete, incomplete or bad: the first gives the fields and the length
 * used, the second means that more bytes are needed, and the third carries the status to answer
 * with.
 */
#include "server/HttpRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::server::test {
namespace {

using Parse = HttpRequest::Parse;

TEST(HttpRequestTest, AWholeRequestGivesItsFieldsAndLength) {
  // The header names are in lower case and their values have spaces around them, so the test also
  // shows that names match in any case and values are trimmed.
  const std::string first =
      "GET /a%2Fb+c?id=41&x=%20 HTTP/1.1\r\nhost:  127.0.0.1:8080 \r\nX-Other: y\r\n"
      "authorization: Bearer a-b.c \r\n\r\n";
  const HttpRequest request = HttpRequest::read(first + "GET /next HTTP/1.1\r\n\r\n");
  ASSERT_EQ(request.parse, Parse::Complete);
  EXPECT_EQ(request.length, first.size()) << "the pipelined request after it is left";
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/a%2Fb+c?id=41&x=%20");
  EXPECT_EQ(request.path, "/a/b+c") << "escapes decoded, '+' kept outside the query";
  EXPECT_EQ(request.host, "127.0.0.1:8080");
  EXPECT_EQ(request.authorization, "Bearer a-b.c");
  EXPECT_TRUE(request.keepAlive);
}

// `status` is compared for bad heads and `keepAlive` for complete ones; for incomplete ones
// neither is looked at.
struct HeadCase {
  std::string bytes;
  Parse parse;
  int status;      // with Bad
  bool keepAlive;  // with Complete
};

class HttpRequestCaseTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HttpRequestCaseTest, ReadsOrRefusesTheHead) {
  const HttpRequest request = HttpRequest::read(GetParam().bytes);
  ASSERT_EQ(request.parse, GetParam().parse);
  if (request.parse == Parse::Bad) {
    EXPECT_EQ(request.status, GetParam().status);
    EXPECT_FALSE(request.keepAlive);
  } else if (request.parse == Parse::Complete) {
    EXPECT_EQ(request.keepAlive, GetParam().keepAlive);
  }
}

const std::string kLine = "GET /x HTTP/1.1\r\n";

// HTTP/1.1 keeps the connection unless told to close, and HTTP/1.0 closes it unless told to keep
// it. "4x" is refused and not read as 4. A head over the limit gives 431 whether or not its
// closing blank line has come, so a sender that never ends its head is not waited for.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRequestCaseTest,
    ::testing::Values(
        HeadCase{"GET /x HTTP/1.1\r\nHost: a\r\n", Parse::Incomplete, 0, true},
        HeadCase{kLine + "Connection: close\r\n\r\n", Parse::Complete, 0, false},
        HeadCase{"GET /x HTTP/1.0\r\n\r\n", Parse::Complete, 0, false},
        HeadCase{"GET /x HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", Parse::Complete, 0, true},
        // A body is waited for whole, then skipped.
        HeadCase{kLine + "Content-Length: 4\r\n\r\nab", Parse::Incomplete, 0, true},
        HeadCase{kLine + "Content-Length: 4\r\n\r\nabcd", Parse::Complete, 0, true},
        HeadCase{kLine + "Content-Length: 99999999\r\n\r\n", Parse::Bad, 413, false},
        HeadCase{kLine + "Content-Length: 4x\r\n\r\n", Parse::Bad, 400, false},
        HeadCase{kLine + "Transfer-Encoding: chunked\r\n\r\n", Parse::Bad, 501, false},
        HeadCase{"GET /x\r\n\r\n", Parse::Bad, 400, false},
        HeadCase{"GET /x HTTP/2.0\r\n\r\n", Parse::Bad, 400, false},
        HeadCase{"G(T /x HTTP/1.1\r\n\r\n", Parse::Bad, 400, false},
        HeadCase{kLine + "no colon\r\n\r\n", Parse::Bad, 400, false},
        HeadCase{kLine + "X: " + std::string(HttpRequest::kMaxHeadBytes, 'x'), Parse::Bad, 431,
                 false},
        HeadCase{kLine + "X: " + std::string(HttpRequest::kMaxHeadBytes, 'x') + "\r\n\r\n",
                 Parse::Bad, 431, false}));

}  // namespace
}  // namespace orb::server::test
