/*
 * Checks the log's three outputs: entries kept in memory, an optional file and an optional echo to
 * stderr. Each test builds its own host and then calls the static Log functions. Memory keeps the
 * text as given, while the file and stderr get one line per entry with the level in front.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

TEST(LogTest, LinesGoToMemoryWithTheirLevelsAndToTheLogFile) {
  TestHost host;
  const auto file = host.dataFolder() / "logs" / "orbwright.log";
  ASSERT_TRUE(Log::openFile(file));
  Log::info("aaa PubliController-110: Start()");
  Log::warning("careful");
  Log::error("broken");
  // Closed before reading, so that buffered lines are in the file when the test compares it.
  Log::closeFile();
  // The exact count relies on memory being empty when the test begins.
  ASSERT_EQ(Log::entries().size(), 3u);
  EXPECT_EQ(Log::entries()[0].level, Log::Level::Info);
  EXPECT_EQ(Log::entries()[1].level, Log::Level::Warning);
  EXPECT_EQ(Log::entries()[2].level, Log::Level::Error);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[info] aaa PubliController-110: Start()\n[warning] careful\n[error] broken\n");
}

TEST(LogTest, StderrEchoIsOnlyOnRequestAndFromTheLevelAsked) {
  TestHost host;
  ::testing::internal::CaptureStderr();
  Log::error("quiet");
  Log::echoToStderr(Log::Level::Warning, "orbwright");
  Log::info("routine");
  Log::warning("careful");
  Log::error("broken");
  // A second call replaces the level: info was dropped under Warning and now gets through.
  Log::echoToStderr(Log::Level::Info, "orbwright");
  Log::info("chatty");
  Log::stopStderrEcho();
  Log::error("quiet again");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "orbwright: warning: careful\norbwright: error: broken\norbwright: info: chatty\n");
}

TEST(LogTest, AnEntryIsOneLineInTheFileAndOnStderrButKeepsItsTextInMemory) {
  TestHost host;
  const auto file = host.dataFolder() / "orbwright.log";
  ASSERT_TRUE(Log::openFile(file));
  Log::echoToStderr(Log::Level::Warning, "orbwright");
  ::testing::internal::CaptureStderr();
  Log::warning("first\nsecond\r\nthird");
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  Log::stopStderrEcho();
  Log::closeFile();
  // Each line break character becomes one space, so \n leaves one space and \r\n leaves two.
  EXPECT_EQ(echoed, "orbwright: warning: first second  third\n");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[warning] first second  third\n");
  EXPECT_EQ(Log::entries().back().text, "first\nsecond\r\nthird");
}

TEST(LogTest, MemoryKeepsOnlyTheNewestLines) {
  TestHost host;
  for (std::size_t i = 0; i < Log::kMemoryLimit + 5; ++i) {
    Log::info("line " + std::to_string(i));
  }
  EXPECT_EQ(Log::entries().size(), Log::kMemoryLimit);
  EXPECT_EQ(Log::entries().front().text, "line 5");
}

TEST(LogTest, AnUnwritableLogFileIsReportedNotFatal) {
  TestHost host;
  // The proc file system does not let programs create files of their own, so opening fails
  // whatever the user's rights.
  EXPECT_FALSE(Log::openFile("/proc/orbwright/cannot.log"));
  EXPECT_TRUE(Log::contains("cannot open the log file"));
}

}  // namespace
}  // namespace orb::test
