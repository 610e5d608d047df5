/*
 * Checks how a command line turns into a set of server options, without starting a server. A small
 * helper adds the program name and a default data folder, and the tests then read the fields of
 * the result. A failure is reported in the `error` field, so tests of good lines first check that
 * it is empty. Bad lines sit in one table and are matched by a part of their message.
 */
#include "server/ServerOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace orb::server {
namespace {

// Takes the list by value so that the program name can go in front, where a C argument list has
// it. The pointers refer to string literals, which outlive the call. The last argument is the data
// folder used when --data is absent.
ServerOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "orbwright-server");
  return ServerOptions::parse(static_cast<int>(args.size()), args.data(), "assets/server");
}

TEST(ServerOptionsTest, DefaultsServeTheShippedDataOnLoopback) {
  const ServerOptions options = parse({});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.dataFolder, "assets/server");
  EXPECT_EQ(options.bindAddress, "127.0.0.1");
  EXPECT_EQ(options.port, 8080);
  EXPECT_EQ(options.logFile, "");
  EXPECT_EQ(options.logMaxBytes, 0u);
  EXPECT_EQ(options.maxConnections, 1024u);
  EXPECT_EQ(options.maxPerAddress, 256u);
  EXPECT_FALSE(options.help);
}

TEST(ServerOptionsTest, ReadsEveryOption) {
  // Each value differs from its default, so an option that was read but not stored would show.
  // Port 0 is accepted, being the lower end of the range.
  const ServerOptions options = parse(
      {"--data", "/srv/d", "--port", "0", "--bind", "0.0.0.0", "--log", "r.log", "--log-max-bytes",
       "1048576", "--max-connections", "2000", "--max-per-address", "2000", "--help"});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.dataFolder, "/srv/d");
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.bindAddress, "0.0.0.0");
  EXPECT_EQ(options.logFile, "r.log");
  EXPECT_EQ(options.logMaxBytes, 1048576u);
  EXPECT_EQ(options.maxConnections, 2000u);
  EXPECT_EQ(options.maxPerAddress, 2000u);
  // --help comes last and does not undo or hide the options before it.
  EXPECT_TRUE(options.help);
}

TEST(ServerOptionsTest, ReadsTheReportOptions) {
  const ServerOptions report = parse({"--report", "--log", "r.log", "--format", "json"});
  EXPECT_EQ(report.error, "");
  EXPECT_TRUE(report.report);
  EXPECT_EQ(report.reportFormat, ReportFormat::Json);
  // HTML is the format when --format is not given.
  EXPECT_EQ(parse({"--report", "--log", "r.log"}).reportFormat, ReportFormat::Html);

  // These 16 characters are the shortest token that passes; the table below has one of 15 that
  // fails.
  const ServerOptions served = parse({"--log", "r.log", "--report-token", "0123456789abcdef"});
  EXPECT_EQ(served.error, "");
  EXPECT_FALSE(served.report);
  EXPECT_EQ(served.reportToken, "0123456789abcdef");
  EXPECT_EQ(parse({"--log", "r.log", "--report-token-file", "t"}).reportTokenFile, "t");
  EXPECT_EQ(parse({}).reportToken, "");
}

struct BadLine {
  std::vector<const char*> args;
  std::string error;
};

// Each table row becomes a test of its own, so one wrong message does not hide the others.
class ServerOptionsErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ServerOptionsErrorTest, SaysWhatIsWrong) {
  EXPECT_THAT(parse(GetParam().args).error, ::testing::HasSubstr(GetParam().error));
}

// Several rows sit right at a limit: 65536 is one past the highest port, and 0 is one below the
// lowest connection count. "80x" and "1M" begin with digits and must still be refused. The token
// with a space has 17 characters, so it passes the length rule and fails for the space alone. A
// token file without a log gets the message that names --report-token.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerOptionsErrorTest,
    ::testing::Values(
        BadLine{{"--port"}, "--port needs a value"}, BadLine{{"--data"}, "--data needs a value"},
        BadLine{{"--port", "65536"}, "0 to 65535, not '65536'"},
        BadLine{{"--port", "-1"}, "0 to 65535"}, BadLine{{"--port", "80x"}, "0 to 65535"},
        BadLine{{"--port", ""}, "0 to 65535"}, BadLine{{"--data", ""}, "--data must name a folder"},
        BadLine{{"--bind", ""}, "--bind must name an address"},
        BadLine{{"--verbose"}, "unknown option '--verbose'"},
        BadLine{{"--log-max-bytes", "1M"}, "whole number of bytes"},
        BadLine{{"--max-connections", "0"}, "1 to 65536, not '0'"},
        BadLine{{"--max-per-address", "-5"}, "1 to 65536"},
        BadLine{{"assets/server"}, "unknown option 'assets/server'"},
        BadLine{{"--report"}, "--report needs --log FILE"},
        BadLine{{"--report-token", "0123456789abcdef"}, "--report-token needs --log FILE"},
        BadLine{{"--report-token-file", "t"}, "--report-token needs --log FILE"},
        BadLine{{"--log", "r", "--report-token", "0123456789abcde"}, "at least 16 characters"},
        BadLine{{"--log", "r", "--report-token", "0123456789 abcdef"}, "visible ASCII"},
        BadLine{{"--log", "r", "--report-token", "0123456789abcdef", "--report-token-file", "t"},
                "not both"},
        BadLine{{"--report", "--log", "r", "--format", "xml"}, "html or json, not 'xml'"},
        BadLine{{"--format"}, "--format needs a value"}));

}  // namespace
}  // namespace orb::server
