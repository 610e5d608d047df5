/*
 * Tests an append-only log of one record per line, both inside the test process and through a
 * server binary that is killed while it writes. The fixture gives each test a fresh folder and one
 * log path in it; the tests open that path, append whole lines and compare the bytes on disk. Torn
 * endings come from text written before the open, rotation from a small byte limit, and
 * interleaving from threads that share one log. The last test lets real kills tear the file and
 * opens it once more before reading, because opening is what mends the ending.
 */
#include "server/RequestLogFile.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RawRequest.h"
#include "ReplyFiles.h"
#include "ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

namespace fs = std::filesystem;

// A text that ends in a newline gives no extra empty entry: "a\nb\n" yields two. A last piece
// without its newline is returned too, and looks the same as a finished line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class RequestLogFileTest : public ::testing::Test {
 protected:
  // A failed open is recorded but does not end the test, so the caller still receives the null
  // pointer. With the default of 0 the tests expect no rotation: the thread test puts about 2 MB
  // into one file that way.
  std::unique_ptr<RequestLogFile> open(std::uint64_t maxBytes = 0) {
    std::string error;
    auto log = RequestLogFile::open(file, maxBytes, error);
    EXPECT_NE(log, nullptr) << error;
    return log;
  }

  // Must stay above `file`, whose initializer asks this folder for its path.
  orb::test::TempFolder folder;
  fs::path file = folder.path() / "requests.log";
};

struct TornCase {
  std::string before;
  std::string after;  // once opened and one line appended
};

class TornLineTest : public RequestLogFileTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(TornLineTest, OpeningMendsTheLastLineBeforeTheNextRecord) {
  // The unnamed stream is destroyed at the end of the statement, so the bytes are on disk before
  // the log opens the file.
  std::ofstream(file, std::ios::binary) << GetParam().before;
  // The log returned by open() lives just for this statement and is gone before the file is read
  // back.
  open()->append("{\"b\":2}\n");
  EXPECT_EQ(readFile(file), GetParam().after);
}

// The fragments that are dropped begin like a record, with at least {"ti, while the ones that are
// kept do not start with a brace. The 9000-character cases put the start of the unfinished line
// far from the end of the file, where a look at a short tail would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TornLineTest,
    ::testing::Values(TornCase{"", "{\"b\":2}\n"},
                      TornCase{"{\"a\":1}\n", "{\"a\":1}\n{\"b\":2}\n"},
                      // A record cut in the middle of its write goes.
                      TornCase{"{\"a\":1}\n{\"time\":\"2024-05-01T1", "{\"a\":1}\n{\"b\":2}\n"},
                      TornCase{"{\"a\":1}\n{\"ti", "{\"a\":1}\n{\"b\":2}\n"},
                      TornCase{"{\"time\":\"" + std::string(9000, 'x'), "{\"b\":2}\n"},
                      // Anything else is kept, and ended.
                      TornCase{"{\"a\":1}\nnotes", "{\"a\":1}\nnotes\n{\"b\":2}\n"},
                      TornCase{std::string(9000, 'n'), std::string(9000, 'n') + "\n{\"b\":2}\n"}));

TEST_F(RequestLogFileTest, RotatesBeforeALineWouldPassTheLimit) {
  auto log = open(20);
  log->append("0123456789\n");  // 11 bytes
  log->append("abcdefghi\n");   // 21 in all: over, so the first file is set aside
  log->append("xy\n");
  EXPECT_EQ(readFile(folder.path() / "requests.log.1"), "0123456789\n");
  EXPECT_EQ(readFile(file), "abcdefghi\nxy\n");
  // The file holds 10 + 3 = 13 bytes here, and 13 + 11 = 24 passes 20, so it rotates again. The
  // new old file replaces the former one, and the first record is lost for good.
  log->append("0123456789\n");
  EXPECT_EQ(readFile(folder.path() / "requests.log.1"), "abcdefghi\nxy\n") << "one old file";
  EXPECT_EQ(readFile(file), "0123456789\n");
}

TEST_F(RequestLogFileTest, AFileThatCannotBeOpenedIsReported) {
  std::string error;
  // The folder "no" does not exist, so this also shows that opening does not create missing parent
  // folders.
  EXPECT_EQ(RequestLogFile::open(folder.path() / "no" / "such.log", 0, error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(RequestLogFileTest, LinesFromManyThreadsNeverInterleave) {
  auto log = open();
  // The threads share one text of 5011 bytes, so two mixed writes show up as a line that differs
  // from it.
  const std::string line = "{\"pad\":\"" + std::string(5000, 'x') + "\"}\n";
  std::vector<std::thread> threads;
  threads.reserve(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        log->append(line);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  // The log is still open here, so the check also relies on append having handed its bytes to the
  // file by the time it returns.
  const std::vector<std::string> lines = linesOf(readFile(file));
  ASSERT_EQ(lines.size(), 400u);
  for (const std::string& each : lines) {
    ASSERT_EQ(each + "\n", line);
  }
}

// The server killed over and over while it logs requests with long queries: every line of the
// log stays a whole record. 40 kills keep the suite quick; ORB_LOG_KILLS=500 runs the long soak.
TEST(RequestLogKillTest, EveryLineSurvivesTheServerBeingKilledWhileItLogs) {
  orb::test::TempFolder data;
  writeReply(data.path(), "41", R"({"id": 41})");
  const fs::path log = data.path() / "requests.log";
  const std::string longQuery = "/get_app_cliente?id=41&pad=" + std::string(1500, 'p');
  const fs::path run = data.path() / "run";
  fs::create_directories(run);
  const char* asked = std::getenv("ORB_LOG_KILLS");
  // atoi gives 0 for text that is not a number, and max lifts that, or a negative count, to one
  // kill.
  const int kKills = asked != nullptr ? std::max(1, std::atoi(asked)) : 40;
  for (int kill = 0; kill < kKills; ++kill) {
    // Each round starts a new process on the same log, so from the second round on the server
    // opens what a kill left behind. Port 0 lets the system pick a free port.
    ServerProcess server(run,
                         {"--data", data.path().string(), "--port", "0", "--log", log.string()});
    const std::string address = server.awaitAddress();
    // This must come before the client threads exist: leaving the test with unjoined threads would
    // end the whole process.
    ASSERT_FALSE(address.empty()) << server.errors();
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    std::vector<std::thread> clients;
    clients.reserve(4);
    for (int c = 0; c < 4; ++c) {
      clients.emplace_back([port, &longQuery] {
        for (int i = 0; i < 20; ++i) {
          rawGet(port, longQuery);
        }
      });
    }
    // Once this run logs, at a different point of its logging each time.
    const auto logged = fs::exists(log) ? fs::file_size(log) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the file size to move away from the one just taken. After ten seconds the kill
    // happens anyway, and a run that logged nothing can then show in the line count at the end.
    while ((!fs::exists(log) || fs::file_size(log) == logged) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Adds 0 to 6 ms, so the kill falls at varying moments of the writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(kill % 7));
    // SIGKILL cannot be caught, so the server has no chance to finish a record or close the file.
    server.signal(SIGKILL);
    for (std::thread& client : clients) {
      client.join();
    }
    server.wait();
  }
  std::string error;
  // Mends what the last kill tore; without this the final line could be half a record.
  ASSERT_NE(RequestLogFile::open(log, 0, error), nullptr) << "as the next start does";
  const std::vector<std::string> lines = linesOf(readFile(log));
  EXPECT_GE(lines.size(), static_cast<std::size_t>(kKills)) << "every run logged";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With exceptions turned off, a bad line gives a discarded value, so the message below can
    // show its number and first 80 characters.
    const auto record = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_FALSE(record.is_discarded()) << "line " << i << ": " << lines[i].substr(0, 80);
    EXPECT_EQ(record["status"], 200);
  }
}

}  // namespace
}  // namespace orb::server::test
