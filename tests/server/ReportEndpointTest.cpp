#include "server/ReportEndpoint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RawRequest.h"
#include "ReplyFiles.h"
#include "server/MediationServer.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kToken = "s3cret-Report-Token-42";
const std::string kPageHit =
    "/tumbleway_banner.html?enviar_eventos=true&id_ubicacion=ub-1&id_recurso=tw-banner"
    "&id_campanya=tumbleway&idioma=es&pais=ES";

// The body of a whole answer, after its head.
std::string bodyOf(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class ReportEndpointTest : public ::testing::Test {
 protected:
  ReportEndpointTest() {
    fs::create_directories(data.path() / "pages");
    std::ofstream(data.path() / "pages" / "tumbleway_banner.html") << "<html></html>";
  }

  std::unique_ptr<RequestLogFile> openLog() {
    std::string error;
    auto file = RequestLogFile::open(logPath, 0, error);
    EXPECT_NE(file, nullptr) << error;
    return file;
  }

  // A server with the report enabled; the test's page hit made before.
  int startReporting() {
    EXPECT_TRUE(server.enableReport(kToken));
    EXPECT_TRUE(server.start());
    EXPECT_THAT(rawGet(server.port(), kPageHit), StartsWith("HTTP/1.1 200"));
    return server.port();
  }

  orb::test::TempFolder data;
  fs::path logPath = data.path() / "requests.log";
  std::unique_ptr<RequestLogFile> log = openLog();
  MediationServer server{data.path(), *log};
};

TEST_F(ReportEndpointTest, WithoutATokenThereIsNoReport) {
  ASSERT_TRUE(server.start());
  EXPECT_THAT(rawGet(server.port(), "/report?token=" + kToken), StartsWith("HTTP/1.1 404"));
}

TEST_F(ReportEndpointTest, AServerLoggingToAStreamOrGivenAWeakTokenServesNoReport) {
  std::ostringstream stream;
  MediationServer streamed(data.path(), &stream);
  EXPECT_FALSE(streamed.enableReport(kToken));
  EXPECT_FALSE(server.enableReport("short"));
  EXPECT_FALSE(server.enableReport("a token with spaces"));
}

TEST_F(ReportEndpointTest, ATokenHolderGetsTheImpressionsAsJson) {
  const int port = startReporting();
  const std::string answer =
      rawGet(port, "/report?format=json", "Authorization: Bearer " + kToken + "\r\n");
  ASSERT_THAT(answer, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(answer, HasSubstr("Content-Type: application/json\r\n"));
  EXPECT_THAT(answer, HasSubstr("Cache-Control: no-store\r\n"));
  const nlohmann::json report = nlohmann::json::parse(bodyOf(answer));
  EXPECT_EQ(report["impressions"], 1);
  EXPECT_EQ(report["skipped"], 0);
  EXPECT_EQ(report["rows"],
            nlohmann::json::parse(R"([{"day":")" + report["days"][0]["day"].get<std::string>() +
                                  R"(","campaign":"tumbleway",
      "resource":"tw-banner","placement":"ub-1","country":"ES","language":"es","impressions":1}])"));
}

TEST_F(ReportEndpointTest, TheTokenInTheQueryGivesTheHtmlPage) {
  const int port = startReporting();
  const std::string answer = rawGet(port, "/report?token=" + kToken);
  ASSERT_THAT(answer, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(answer, HasSubstr("Content-Type: text/html; charset=utf-8\r\n"));
  EXPECT_THAT(bodyOf(answer), HasSubstr("<td>tumbleway</td><td>tw-banner</td><td>ub-1</td>"));
}

struct Refusal {
  std::string target;
  std::string headers;
};

class ReportRefusalTest : public ReportEndpointTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(ReportRefusalTest, IsUnauthorisedAndTellsNothingOfTheReport) {
  const int port = startReporting();
  const std::string answer = rawGet(port, GetParam().target, GetParam().headers);
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 401"));
  EXPECT_THAT(answer, HasSubstr("WWW-Authenticate: Bearer\r\n"));
  EXPECT_EQ(bodyOf(answer), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportRefusalTest,
    ::testing::Values(Refusal{"/report", ""}, Refusal{"/report?format=json", ""},
                      Refusal{"/report?token=", ""},
                      Refusal{"/report?token=wrong-token-of-length", ""},
                      Refusal{"/report?token=" + kToken.substr(0, kToken.size() - 1), ""},
                      Refusal{"/report?token=" + kToken + "x", ""},
                      Refusal{"/report?token=" + kToken + "&token=" + kToken, ""},
                      Refusal{"/report", "Authorization: Bearer wrong-token-of-length\r\n"},
                      Refusal{"/report", "Authorization: Bearer " + kToken + "X\r\n"},
                      Refusal{"/report", "Authorization: Basic " + kToken + "\r\n"},
                      Refusal{"/report", "Authorization: " + kToken + "\r\n"},
                      // A header that is there decides, whatever the query holds.
                      Refusal{"/report?token=" + kToken,
                              "Authorization: Bearer wrong-token-of-length\r\n"}));

TEST_F(ReportEndpointTest, TheBearerSchemeIsReadWithoutRegardToCase) {
  const int port = startReporting();
  EXPECT_THAT(rawGet(port, "/report", "Authorization: bearer " + kToken + "\r\n"),
              StartsWith("HTTP/1.1 200"));
}

TEST_F(ReportEndpointTest, AnUnknownFormatIsABadRequest) {
  const int port = startReporting();
  EXPECT_THAT(rawGet(port, "/report?format=xml&token=" + kToken), StartsWith("HTTP/1.1 400"));
  EXPECT_THAT(rawGet(port, "/report?format=json&format=html&token=" + kToken),
              StartsWith("HTTP/1.1 400"));
}

TEST_F(ReportEndpointTest, TheRequestLogNeverHoldsATokenRightOrWrong) {
  const int port = startReporting();
  const std::string wrong = "wrong-token-of-length";
  ASSERT_THAT(rawGet(port, "/report?token=" + kToken), StartsWith("HTTP/1.1 200"));
  ASSERT_THAT(rawGet(port, "/report?token=" + wrong), StartsWith("HTTP/1.1 401"));
  ASSERT_THAT(rawGet(port, "/report", "Authorization: Bearer " + kToken + "\r\n"),
              StartsWith("HTTP/1.1 200"));
  // Elsewhere too: a token sent to a mistyped path.
  ASSERT_THAT(rawGet(port, "/Report?token=" + kToken), StartsWith("HTTP/1.1 404"));
  server.stop();

  const std::string text = readFile(logPath);
  EXPECT_THAT(text, Not(HasSubstr(kToken)));
  EXPECT_THAT(text, Not(HasSubstr(wrong)));
  std::istringstream lines(text);
  int reportLines = 0;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line);
    if (record["path"] == "/report" && record["query"].contains("token")) {
      EXPECT_EQ(record["query"]["token"], ReportEndpoint::kWithheld);
      ++reportLines;
    }
  }
  EXPECT_EQ(reportLines, 2);
}

TEST(ReportTokenTest, ATokenMustBeLongAndVisible) {
  EXPECT_EQ(ReportEndpoint::tokenProblem(kToken), "");
  EXPECT_EQ(ReportEndpoint::tokenProblem(std::string(ReportEndpoint::kMinTokenBytes, 'a')), "");
  EXPECT_THAT(ReportEndpoint::tokenProblem(std::string(ReportEndpoint::kMinTokenBytes - 1, 'a')),
              HasSubstr("at least 16"));
  EXPECT_THAT(ReportEndpoint::tokenProblem(""), HasSubstr("at least 16"));
  EXPECT_THAT(ReportEndpoint::tokenProblem("0123456789abcdef\t"), HasSubstr("visible ASCII"));
  EXPECT_THAT(ReportEndpoint::tokenProblem("0123456789 abcdef"), HasSubstr("visible ASCII"));
}

}  // namespace
}  // namespace orb::server::test
