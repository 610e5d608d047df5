/*
 * Checks that the server answers from its data folder and nothing beyond it, over real loopback
 * HTTP. The fixture fills one folder that is served and one that is not, and each test adds links,
 * special files, broken files or edits before it starts a server and compares status codes. Tests
 * that look at the request log stop the server first, because its threads write to the same
 * stream. A plain page or a good reply is requested beside the bad ones in several tests, so a
 * server that refused everything would fail too.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignFiles.h"
#include "Fetch.h"
#include "LogLines.h"
#include "ReplyFiles.h"
#include "server/DataFile.h"
#include "server/MediationServer.h"
#include "server/PageFolder.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The same query is used when the campaigns file is a link (404) and when its content is bad
// (500), so the status turns on the state of the file and not on the query.
const char* const kCampaignQuery =
    "get_campanas_cliente?pais=ES&idioma=es&plataforma=Android&id=41";
const char* const kCampaigns =
    R"([{"_id": "tw", "id_app": 42, "recursos": [{"id": "r", "tipo": "Banner", "url": "u"}]}])";

// A data folder beside a folder of files it must never serve, with a server on it.
class DataSafetyTest : public ::testing::Test {
 protected:
  // Puts a campaigns file in the outside folder but none in the served one, so a test can place
  // its own link or bad file at that name. The server is not started here: tests add their files
  // first and then call start().
  DataSafetyTest() {
    writeReply(data.path(), "41", R"({"id": 41})");
    writePage(data.path(), "plain.html", "<p>plain</p>");
    writePage(outside.path(), "secret.html", "SECRET");
    writeReply(outside.path(), "7", R"({"secret": true})");
    writeCampaigns(outside.path(), kCampaigns);
  }

  void start() { ASSERT_TRUE(server.start()); }
  // The base address ends in a slash, so targets are given without a leading one: "plain.html",
  // not "/plain.html". The paths in the log lines do begin with the slash.
  int status(const std::string& target) { return fetch(server.baseUrl() + target).status; }

  // Stops the server before reading the stream, since a worker may log a request after its reply
  // has been sent. A test must make its requests before this call, as a stopped server does not
  // start again.
  std::vector<nlohmann::json> logLines() {
    server.stop();
    return parseLogLines(requestLog.str());
  }

  orb::test::TempFolder data;
  orb::test::TempFolder outside;
  std::ostringstream requestLog;
  // Declared last, so it is built after the folder and the stream it is given and destroyed before
  // them.
  MediationServer server{data.path(), &requestLog};
};

TEST_F(DataSafetyTest, LinksToFilesOutsideTheFolderAreNotServed) {
  fs::create_symlink(outside.path() / "pages" / "secret.html", data.path() / "pages" / "s.html");
  fs::create_symlink(outside.path() / "apps" / "7.json", data.path() / "apps" / "7.json");
  fs::create_symlink("/etc/passwd", data.path() / "pages" / "passwd.html");
  fs::create_symlink(outside.path() / "campaigns.json", data.path() / "campaigns.json");
  start();
  // Shows that the server is up and reads this folder, so the 404s below come from the links.
  EXPECT_EQ(status("plain.html"), 200);
  EXPECT_EQ(status("s.html"), 404);
  EXPECT_EQ(status("passwd.html"), 404);
  EXPECT_EQ(status("get_app_cliente?id=7"), 404);
  EXPECT_EQ(status(kCampaignQuery), 404);
}

TEST_F(DataSafetyTest, ALinkedFolderOfPagesOrRepliesIsNotServed) {
  orb::test::TempFolder linked;
  // Here the folder itself is the link and the files in it are regular ones, so looking at the
  // last part of the path alone would not notice that they lie outside.
  fs::create_symlink(outside.path() / "pages", linked.path() / "pages");
  fs::create_symlink(outside.path() / "apps", linked.path() / "apps");
  MediationServer other(linked.path());
  ASSERT_TRUE(other.start());
  EXPECT_EQ(fetch(other.baseUrl() + "secret.html").status, 404);
  EXPECT_EQ(fetch(other.baseUrl() + "get_app_cliente?id=7").status, 404);
}

TEST_F(DataSafetyTest, FifosDevicesAndFoldersAreNotServedAndDoNotBlock) {
  // Opening a FIFO to read normally waits until someone opens it to write, and nobody does here. A
  // worker caught that way would send no reply, and fetch() would fail the test after its 8
  // seconds.
  ASSERT_EQ(::mkfifo((data.path() / "pages" / "fifo.html").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((data.path() / "apps" / "8.json").c_str(), 0644), 0);
  // Reading this device gives zeros without end, so it must be refused by its kind and not by
  // reading it to its end.
  fs::create_symlink("/dev/zero", data.path() / "pages" / "zero.html");
  fs::create_directories(data.path() / "apps" / "9.json");
  start();
  EXPECT_EQ(status("fifo.html"), 404);
  EXPECT_EQ(status("zero.html"), 404);
  EXPECT_EQ(status("get_app_cliente?id=8"), 404);
  EXPECT_EQ(status("get_app_cliente?id=9"), 404);
  // Asked for last, to show that the requests before it left the server able to answer.
  EXPECT_EQ(status("plain.html"), 200);
}

// `name` becomes the end of the test's name, so it must be unique and made of letters and digits;
// `reason` is a piece of the text expected in the log.
struct BadFileCase {
  std::string name;
  std::string text;
  std::string reason;
};

class BadDataFileTest : public DataSafetyTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadDataFileTest, FailsItsOwnRequestsAndIsLoggedWhileTheRestIsServed) {
  // One text is used for two files: as the reply of app 50, and inside brackets as the campaigns
  // list. It stays bad there: the malformed case becomes `[{"id": ]`, and the deep one gains a
  // level.
  writeReply(data.path(), "50", GetParam().text);
  writeCampaigns(data.path(), "[" + GetParam().text + "]");
  start();
  EXPECT_EQ(status("get_app_cliente?id=50"), 500);
  EXPECT_EQ(status(kCampaignQuery), 500);
  EXPECT_EQ(status("get_app_cliente?id=41"), 200);
  EXPECT_EQ(status("plain.html"), 200);
  const std::vector<nlohmann::json> lines = logLines();
  // Four requests give four lines, whose order is not fixed, so each is looked up by its path and
  // query. A missing line comes back as null, on which value() throws, and the test fails.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lineFor(lines, "/get_app_cliente", "id", "50").value("problem", ""),
              HasSubstr("apps/50.json: " + GetParam().reason));
  EXPECT_THAT(lineFor(lines, "/get_campanas_cliente").value("problem", ""),
              HasSubstr("campaigns.json: "));
  EXPECT_FALSE(lineFor(lines, "/get_app_cliente", "id", "41").contains("problem"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFileTest,
    ::testing::Values(
        BadFileCase{"Deep", std::string(50000, '[') + std::string(50000, ']'), "nested deeper"},
        BadFileCase{"Large", R"({"pad": ")" + std::string(DataFile::kMaxBytes, 'x') + R"("})",
                    "larger"},
        BadFileCase{"Malformed", R"({"id": )", "not a JSON"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataSafetyTest, AnEditedFileIsServedOnTheNextRequest) {
  writePage(data.path(), "edit.html", "first");
  writeReply(data.path(), "60", R"({"v": 1})");
  // Old enough to be kept in memory, so a stale copy would show.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(data.path() / "pages" / "edit.html", old);
  fs::last_write_time(data.path() / "apps" / "60.json", old);
  start();
  // The first round reads the files and the second may be answered from memory; both must give the
  // old text before the files change.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fetch(server.baseUrl() + "edit.html").body, "first");
    EXPECT_EQ(fetch(server.baseUrl() + "get_app_cliente?id=60").body, R"([{"v":1}])");
  }
  // "first" and "again" are both five bytes long, and the two replies are equally long as well, so
  // a check of the size alone would miss the edit.
  writePage(data.path(), "edit.html", "again");  // the same size
  writeReply(data.path(), "60", R"({"v": 2})");
  EXPECT_EQ(fetch(server.baseUrl() + "edit.html").body, "again");
  EXPECT_EQ(fetch(server.baseUrl() + "get_app_cliente?id=60").body, R"([{"v":2}])");
  // A copy kept from the earlier requests must not outlive its file.
  fs::remove(data.path() / "pages" / "edit.html");
  EXPECT_EQ(status("edit.html"), 404);
}

TEST_F(DataSafetyTest, APageTooLargeToServeFailsAloneAndIsLogged) {
  writePage(data.path(), "huge.html", "");
  // Grows the empty page to one byte over the limit without having to build that much text in
  // memory.
  fs::resize_file(data.path() / "pages" / "huge.html", PageFolder::kMaxBytes + 1);
  start();
  EXPECT_EQ(status("huge.html"), 500);
  EXPECT_EQ(status("plain.html"), 200);
  const std::vector<nlohmann::json> lines = logLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lineFor(lines, "/huge.html").value("problem", ""),
              HasSubstr("pages/huge.html: larger"));
  EXPECT_FALSE(lineFor(lines, "/plain.html").contains("problem"));
}

}  // namespace
}  // namespace orb::server::test
