/*
 * Runs the real server binary as a child process and judges it from outside, by its exit code, its
 * two output streams, its HTTP answers and its log file. Tests of commands that end by themselves
 * wait for the exit and then read the output. Tests of a serving process first wait for the
 * address it prints, send requests to it, then signal it and wait. The temporary folder of the
 * fixture holds the child's captured output as well as the logs, tokens and data that a test
 * prepares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Fetch.h"
#include "ImpressionLog.h"
#include "RawRequest.h"
#include "ReplyFiles.h"
#include "ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class ServerBinaryTest : public ::testing::Test {
 protected:
  orb::test::TempFolder folder;
};

TEST_F(ServerBinaryTest, HelpDocumentsEveryOption) {
  ServerProcess server(folder.path(), {"--help"});
  // Waiting comes first, because the output is complete once the process has ended.
  EXPECT_EQ(server.wait(), 0);
  EXPECT_THAT(server.output(),
              AllOf(HasSubstr("--data DIR"), HasSubstr("--port N"), HasSubstr("--bind ADDRESS"),
                    HasSubstr("--log FILE"), HasSubstr("get_app_cliente?id=ID"),
                    HasSubstr("get_campanas_cliente?pais="), HasSubstr("DIR/pages/NAME"),
                    HasSubstr("SIGTERM"), HasSubstr("--report"), HasSubstr("--report-token TOKEN"),
                    HasSubstr("--format")));
}

TEST_F(ServerBinaryTest, ReportPrintsTheImpressionsOfTheLogAndItsRotatedFile) {
  const std::string log = (folder.path() / "requests.log").string();
  // The rotated file gets one whole impression followed by a record cut off in its time. Both
  // files are closed at the end of their statements, before the server starts to read them.
  std::ofstream(log + ".1") << impressionLine(1, "tumbleway", "tw-banner", "ub-1", "ES", "es")
                            << "{\"time\":\"2024-05-01T10:";
  std::ofstream(log) << impressionLine(2, "tumbleway", "tw-banner", "ub-1", "ES", "es");
  ServerProcess server(folder.path(), {"--report", "--log", log, "--format", "json"});
  EXPECT_EQ(server.wait(), 0) << server.errors();
  const auto report = nlohmann::json::parse(server.output());
  // The rotated file is listed first, as it holds the older lines.
  EXPECT_EQ(report["files"], (nlohmann::json{log + ".1", log}));
  EXPECT_EQ(report["impressions"], 2);
  // The cut-off record is counted here and does not make the report fail.
  EXPECT_EQ(report["skipped"], 1);
  EXPECT_EQ(report["days"], nlohmann::json::parse(R"([{"day":"2024-05-01","impressions":1},
                                                      {"day":"2024-05-02","impressions":1}])"));
}

TEST_F(ServerBinaryTest, ReportOfNoLogExitsWithAReason) {
  // Nothing creates none.log, so the report has no file to read. The exit code is 1, as for other
  // failures at run time, while a command line that cannot be understood gives 2.
  ServerProcess server(folder.path(), {"--report", "--log", (folder.path() / "none.log").string()});
  EXPECT_EQ(server.wait(), 1);
  EXPECT_THAT(server.errors(), HasSubstr("there is no request log"));
  EXPECT_EQ(server.output(), "");
}

TEST_F(ServerBinaryTest, ServesTheReportToTheHolderOfTheTokenInItsFile) {
  const std::string token = "file-kept-token-0123456789";
  // The file ends in a newline, yet the request below is accepted with the bare token, so the line
  // ending is not part of the secret.
  std::ofstream(folder.path() / "token") << token << "\n";
  ServerProcess server(folder.path(), {"--data", ORB_ASSETS_DIR "/server", "--port", "0", "--log",
                                       (folder.path() / "requests.log").string(),
                                       "--report-token-file", (folder.path() / "token").string()});
  const std::string base = server.awaitAddress();
  // Has to stop the test on failure: with an empty address the conversion to a port below would
  // throw.
  ASSERT_THAT(base, ::testing::StartsWith("http://127.0.0.1:")) << server.errors();
  // The last colon stands before the port, and stoi stops at the first character that is not a
  // digit.
  const int port = std::stoi(base.substr(base.rfind(':') + 1));
  // The same path is asked without and then with the token, so the token alone makes the
  // difference between 401 and 200.
  EXPECT_THAT(rawGet(port, "/report"), ::testing::StartsWith("HTTP/1.1 401"));
  EXPECT_THAT(rawGet(port, "/report?token=" + token), ::testing::StartsWith("HTTP/1.1 200"));
  server.signal(SIGTERM);
  EXPECT_EQ(server.wait(), 0) << server.errors();
}

TEST_F(ServerBinaryTest, AnUnfitTokenFileStopsTheStart) {
  // Five characters, well under the minimum of 16.
  std::ofstream(folder.path() / "token") << "short\n";
  ServerProcess server(folder.path(), {"--data", ORB_ASSETS_DIR "/server", "--port", "0", "--log",
                                       (folder.path() / "requests.log").string(),
                                       "--report-token-file", (folder.path() / "token").string()});
  EXPECT_EQ(server.wait(), 1);
  EXPECT_THAT(server.errors(), HasSubstr("at least 16 characters"));
  // The message may tell what is wrong with the token but must not repeat it, since error output
  // often ends up in logs.
  EXPECT_THAT(server.errors(), Not(HasSubstr("short")));
}

// One command line that must fail. `error` needs to be just a part of what the server prints on
// standard error.
struct BadStart {
  std::vector<std::string> args;
  int exitCode;
  std::string error;
};

class ServerBinaryErrorTest : public ServerBinaryTest,
                              public ::testing::WithParamInterface<BadStart> {};

TEST_P(ServerBinaryErrorTest, ExitsWithAReasonOnStandardError) {
  ServerProcess server(folder.path(), GetParam().args);
  EXPECT_EQ(server.wait(), GetParam().exitCode);
  EXPECT_THAT(server.errors(), HasSubstr(GetParam().error));
  // Standard output stays empty, so a script that captures it does not take an error for a result.
  EXPECT_EQ(server.output(), "");
}

// Exit code 2 marks arguments that are wrong in themselves, and 1 marks arguments that read well
// but fail at the start: a missing folder, a log that cannot be written, an address that cannot be
// bound. The address in the last case belongs to a range reserved for documentation, so an
// ordinary host does not own it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerBinaryErrorTest,
    ::testing::Values(BadStart{{"--port"}, 2, "orbwright-server: --port needs a value"},
                      BadStart{{"--port", "http"}, 2, "0 to 65535, not 'http'"},
                      BadStart{{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
                      BadStart{{"--data", "/nonexistent/orb"}, 1, "does not exist"},
                      BadStart{{"--data", ORB_ASSETS_DIR "/server", "--port", "0", "--log",
                                "/nonexistent/orb/requests.log"},
                               1,
                               "cannot write the request log"},
                      BadStart{{"--data", ORB_ASSETS_DIR "/server", "--port", "0", "--bind",
                                "192.0.2.1"},
                               1,
                               "cannot listen on 192.0.2.1"}));

// The parameter is the number of the signal that ends the server.
class ServerBinarySignalTest : public ServerBinaryTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(ServerBinarySignalTest, ServesUntilSignalledAndThenExitsCleanly) {
  writeReply(folder.path() / "data", "7", R"({"id": 7})");
  const std::string log = (folder.path() / "requests.log").string();
  ServerProcess server(folder.path(),
                       {"--data", (folder.path() / "data").string(), "--port", "0", "--log", log});
  const std::string base = server.awaitAddress();
  ASSERT_THAT(base, ::testing::StartsWith("http://127.0.0.1:")) << server.errors();

  // The stored object comes back inside an array and without its space: {"id": 7} is served as
  // [{"id":7}].
  EXPECT_EQ(fetch(base + "get_app_cliente?id=7&version=1&user=admin").body, R"([{"id":7}])");
  server.signal(GetParam());
  EXPECT_EQ(server.wait(), 0) << server.errors();
  EXPECT_THAT(server.errors(), HasSubstr("stopped"));
  // Read after the exit, when nothing writes to the log any more. The whole file is parsed as one
  // JSON value, so a second line in it would make the test fail.
  const auto line = nlohmann::json::parse(readFile(log));
  EXPECT_EQ(line["query"]["id"], "7");
  EXPECT_EQ(line["status"], 200);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerBinarySignalTest, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace orb::server::test
