/*
 * Checks how a request becomes one line of JSON and how a log object sends such lines to a stream.
 * Three tests call the formatting function directly with a fixed time, so their results do not
 * depend on the clock. The last test goes through the log object, which has to be flushed before
 * its stream is read.
 */
#include "server/RequestLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

namespace orb::server {
namespace {

using namespace std::chrono;

// 2024-05-01T10:00:00Z plus 7 ms.
const system_clock::time_point kTime = sys_days{year{2024} / 5 / 1} + hours{10} + milliseconds{7};

TEST(RequestLogTest, ALineHoldsTheUtcTimeTheRequestAndTheStatus) {
  const RequestRecord record{"GET", "/get_app_cliente", {{"id", "41"}, {"user", "admin"}}, 200, {}};
  // The whole text is compared, so the order of the keys counts, and so does the padding of the
  // milliseconds: 7 becomes .007.
  EXPECT_EQ(formatRequestLine(record, kTime),
            R"({"time":"2024-05-01T10:00:00.007Z","method":"GET","path":"/get_app_cliente",)"
            R"("query":{"id":"41","user":"admin"},"status":200})");
}

TEST(RequestLogTest, ARepeatedParameterListsItsValuesInTheOrderTheyCame) {
  const RequestRecord record{
      "GET", "/x", {{"categorias[]", "puzzle"}, {"pais", "ES"}, {"categorias[]", "kids"}}, 404, {}};
  const auto line = nlohmann::json::parse(formatRequestLine(record, kTime));
  // Both values gather under one key although another parameter came between them. A parameter
  // that came once stays a plain string instead of a list of one.
  EXPECT_EQ(line["query"]["categorias[]"], (nlohmann::json{"puzzle", "kids"}));
  EXPECT_EQ(line["query"]["pais"], "ES");
}

TEST(RequestLogTest, BytesThatAreNotUtf8AreReplacedInsteadOfFailingTheLine) {
  const RequestRecord record{"GET", "/\xff", {{"id", "\xc3("}}, 400, {}};
  const auto line = nlohmann::json::parse(formatRequestLine(record, kTime));
  // The stray byte turns into U+FFFD, which is the three bytes ef bf bd in UTF-8. The id is broken
  // in another way: \xc3 opens a two-byte character that "(" cannot complete.
  EXPECT_EQ(line["path"], "/\xef\xbf\xbd");
  EXPECT_EQ(line["status"], 400);
}

TEST(RequestLogTest, WritesOneLinePerRequest) {
  std::ostringstream out;
  RequestLog log(&out);
  log.write({"GET", "/a", {}, 200, {}});
  log.write({"GET", "/b", {}, 404, {}});
  log.flush();  // lines are written by the log's own thread
  std::istringstream lines(out.str());
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(nlohmann::json::parse(first)["path"], "/a");
  EXPECT_EQ(nlohmann::json::parse(second)["status"], 404);
  EXPECT_TRUE(lines.peek() == std::char_traits<char>::eof());
}

}  // namespace
}  // namespace orb::server
