/*
 * Tests the server from outside: it is started on a loopback port, asked through fetch() and
 * judged by status, body and log. The fixture writes a good reply and two bad ones before the
 * server is built, and each test starts the server itself, so the state before a start can be
 * checked as well. A server goes from not started to running to stopped and does not run again
 * after that, while a start that was refused may be repeated.
 */
#include "server/MediationServer.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fetch.h"
#include "ReplyFiles.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Pretty-printed and with text outside ASCII, as a hand-edited reply file would be.
const char* const kReply = R"({
  "id": 12,
  "nombre": "Prueba",
  "tiempo_entre_inters": [30, 90],
  "categories": ["puzzle"],
  "ubicaciones": [{"id_ubicacion": "X-Interstitial-720x1080px-2", "descripcion": "Más juegos",
                   "orden_redes": ["Nuestra", "Admob"]}]
}
)";

// A line that is not valid JSON makes parse() throw and so fails the test that asked for the
// lines.
std::vector<nlohmann::json> logLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

class MediationServerTest : public ::testing::Test {
 protected:
  MediationServerTest() {
    // App 12 has a good reply. That of 14 is not JSON, and that of 15 is valid JSON but an array
    // where an object is needed. App 13 has no file, for the tests of an unknown id.
    writeReply(data.path(), "12", kReply);
    writeReply(data.path(), "14", "{ not json");
    writeReply(data.path(), "15", "[1, 2]");
  }

  // `query` brings its own question mark, so an address without a query can be built as well.
  std::string get(const std::string& query) { return server.baseUrl() + "get_app_cliente" + query; }

  orb::test::TempFolder data;
  std::ostringstream requestLog;
  // Built last and destroyed first, so the folder and the stream exist for as long as the server
  // may use them.
  MediationServer server{data.path(), &requestLog};
};

TEST_F(MediationServerTest, StartsOnAFreeLoopbackPortAndNamesItsBaseAddress) {
  // Before the start there is no port to name, so the address is empty rather than one that leads
  // nowhere.
  EXPECT_EQ(server.port(), 0);
  EXPECT_EQ(server.baseUrl(), "");
  ASSERT_TRUE(server.start());
  EXPECT_TRUE(server.running());
  EXPECT_GT(server.port(), 0);
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
}

TEST_F(MediationServerTest, AKnownIdIsAnsweredWithItsObjectAsAOneElementArray) {
  ASSERT_TRUE(server.start());
  const HttpResponse response = fetch(get("?id=12&version=3&user=admin"));
  ASSERT_EQ(response.status, 200) << response.errorText;
  // The client drops the first and last characters and reads the rest as the object.
  ASSERT_GE(response.body.size(), 2u);
  EXPECT_EQ(response.body.front(), '[');
  EXPECT_EQ(response.body.back(), ']');
  // Compares the parsed values, so the spaces and line ends of the hand-edited file do not matter.
  EXPECT_EQ(nlohmann::json::parse(response.body.substr(1, response.body.size() - 2)),
            nlohmann::json::parse(kReply));
}

struct QueryCase {
  std::string query;
  int status;
};

class MediationServerQueryTest : public MediationServerTest,
                                 public ::testing::WithParamInterface<QueryCase> {};

TEST_P(MediationServerQueryTest, AnswersEveryOtherRequestWithAStatusAndAnEmptyBody) {
  ASSERT_TRUE(server.start());
  const HttpResponse response = fetch(server.baseUrl() + GetParam().query);
  EXPECT_EQ(response.status, GetParam().status) << response.errorText;
  EXPECT_EQ(response.body, "");
}

// An id that is well formed but has no file gives 404, and one that is not a plain number gives
// 400, including 2147483648, one more than a 32-bit int holds. A repeated id is refused even when
// both values agree, so there is no question of which one counts. A bad reply file gives 500. The
// path of a file in the data folder is not an address the server knows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediationServerQueryTest,
    ::testing::Values(
        QueryCase{"get_app_cliente?id=13&version=1&user=admin", 404},
        QueryCase{"get_app_cliente?version=1&user=admin", 400}, QueryCase{"get_app_cliente", 400},
        QueryCase{"get_app_cliente?id=", 400}, QueryCase{"get_app_cliente?id=abc", 400},
        QueryCase{"get_app_cliente?id=12abc", 400}, QueryCase{"get_app_cliente?id=+12", 400},
        QueryCase{"get_app_cliente?id=%2012", 400}, QueryCase{"get_app_cliente?id=1.5", 400},
        QueryCase{"get_app_cliente?id=../apps/12", 400},
        QueryCase{"get_app_cliente?id=12%2F..%2F12", 400},
        QueryCase{"get_app_cliente?id=2147483648", 400},
        QueryCase{"get_app_cliente?id=12&id=13", 400},
        QueryCase{"get_app_cliente?id=12&id=12", 400},
        QueryCase{"get_campanas_cliente?pais=ES&pais=ES&idioma=es&plataforma=Android&id=12", 400},
        QueryCase{"get_campanas_cliente?pais=ES&idioma=es&plataforma=Android&id=12&id=12", 400},
        QueryCase{"get_app_cliente?id=14", 500}, QueryCase{"get_app_cliente?id=15", 500},
        QueryCase{"apps/12.json", 404}, QueryCase{"", 404}));

TEST_F(MediationServerTest, TheReplyIsLookedUpByTheNumberNotByTheText) {
  ASSERT_TRUE(server.start());
  // "0012" is the number 12, so the reply of app 12 is found although no file is named 0012.
  EXPECT_EQ(fetch(get("?id=0012")).status, 200);
  // Written while the server runs, which shows that a new reply is found without a restart.
  writeReply(data.path(), "-3", R"({"id": -3})");
  EXPECT_EQ(fetch(get("?id=-3")).body, R"([{"id":-3}])");
}

TEST_F(MediationServerTest, LogsEveryRequestAsOneJsonLine) {
  ASSERT_TRUE(server.start());
  fetch(get("?id=12&version=3&user=admin"));
  fetch(get("?id=13"));
  fetch(server.baseUrl() + "elsewhere");
  server.stop();  // joins the threads that write the log

  // Each request may be served by another worker, which logs once its reply is sent: the lines
  // can come in any order.
  const std::vector<nlohmann::json> lines = logLines(requestLog.str());
  ASSERT_EQ(lines.size(), 3u) << requestLog.str();
  // Compares the whole query, so a line with a parameter too many or too few does not match. Gives
  // null when no line does.
  auto lineWith = [&lines](const nlohmann::json& query, const std::string& path) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& line) {
      return line.value("path", "") == path &&
             line.value("query", nlohmann::json::object()) == query;
    });
    return found != lines.end() ? *found : nlohmann::json();
  };
  const nlohmann::json first =
      lineWith({{"id", "12"}, {"version", "3"}, {"user", "admin"}}, "/get_app_cliente");
  // Stops the test here when the line is missing, as the checks below read its fields.
  ASSERT_FALSE(first.is_null()) << requestLog.str();
  EXPECT_EQ(first["method"], "GET");
  EXPECT_EQ(first["status"], 200);
  // The time has milliseconds and ends in Z, which marks it as UTC.
  EXPECT_THAT(first["time"].get<std::string>(),
              MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z"));
  EXPECT_EQ(lineWith({{"id", "13"}}, "/get_app_cliente")["status"], 404);
  EXPECT_EQ(lineWith(nlohmann::json::object(), "/elsewhere")["status"], 404);
}

TEST_F(MediationServerTest, AStoppedServerRefusesConnectionsAndStopsOnlyOnce) {
  ASSERT_TRUE(server.start());
  // Built while the server runs, so that the same address can be tried again after the stop.
  const std::string url = get("?id=12");
  ASSERT_EQ(fetch(url).status, 200);
  server.stop();
  EXPECT_FALSE(server.running());
  EXPECT_EQ(fetch(url).error, HttpError::ConnectFailed);
  // A second stop must do no harm, as when a test stops the server and its destructor runs later.
  server.stop();
  EXPECT_FALSE(server.start()) << "a server starts once";
}

TEST_F(MediationServerTest, TwoServersRunAtOnceEachWithItsOwnData) {
  orb::test::TempFolder otherData;
  writeReply(otherData.path(), "12", R"({"id": 12, "nombre": "Otra"})");
  MediationServer other(otherData.path());
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(other.start());
  EXPECT_NE(server.port(), other.port());

  EXPECT_THAT(fetch(get("?id=12")).body, HasSubstr("Prueba"));
  EXPECT_THAT(fetch(other.baseUrl() + "get_app_cliente?id=12").body, HasSubstr("Otra"));
  // Stopping one server must not touch the other's port or threads.
  other.stop();
  EXPECT_EQ(fetch(get("?id=12")).status, 200);
}

TEST_F(MediationServerTest, APortInUseIsRefusedAndTheServerOnItKeepsServing) {
  ASSERT_TRUE(server.start());
  MediationServer second(data.path());
  // Asks for the very port the first server was given, so the bind has to fail.
  EXPECT_FALSE(second.start("127.0.0.1", server.port()));
  EXPECT_FALSE(second.running());
  EXPECT_EQ(fetch(get("?id=12")).status, 200);
  // Unlike a stop, a refused start does not use up the server's one start.
  EXPECT_TRUE(second.start()) << "a refused address leaves the server free to try another";
}

// `urlHost` is the host expected in the base address, which can differ from the address bound to.
struct AddressCase {
  std::string bindAddress;
  std::string urlHost;
};

class MediationServerAddressTest : public MediationServerTest,
                                   public ::testing::WithParamInterface<AddressCase> {};

TEST_P(MediationServerAddressTest, TheBaseAddressReachesTheServerWhateverItIsBoundTo) {
  // Port 0 lets the system choose a free one. A machine may have no IPv6, and the case is then
  // skipped rather than failed.
  if (!server.start(GetParam().bindAddress, 0)) {
    GTEST_SKIP() << "this machine cannot bind " << GetParam().bindAddress;
  }
  EXPECT_EQ(server.baseUrl(),
            "http://" + GetParam().urlHost + ":" + std::to_string(server.port()) + "/");
  EXPECT_EQ(fetch(get("?id=12")).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, MediationServerAddressTest,
                         ::testing::Values(AddressCase{"0.0.0.0", "127.0.0.1"},
                                           AddressCase{"::1", "[::1]"}));

struct StartCase {
  std::string address;
  int port;
};

class MediationServerStartTest : public MediationServerTest,
                                 public ::testing::WithParamInterface<StartCase> {};

TEST_P(MediationServerStartTest, RefusesAnAddressOrPortItCannotBind) {
  EXPECT_FALSE(server.start(GetParam().address, GetParam().port));
  EXPECT_FALSE(server.running());
  EXPECT_EQ(server.baseUrl(), "");
}

// Ports run from 0 to 65535, so -1 and 65536 are the first values outside on either side. The last
// address is well formed but reserved for documentation, so the machine is not expected to own it
// and the bind fails.
INSTANTIATE_TEST_SUITE_P(Cases, MediationServerStartTest,
                         ::testing::Values(StartCase{"127.0.0.1", -1},
                                           StartCase{"127.0.0.1", 65536},
                                           StartCase{"not an address", 0},
                                           StartCase{"192.0.2.1", 0}));

TEST(MediationServerFolderTest, AMissingDataFolderIsRefusedAtStart) {
  // Building a server on a missing folder is allowed; the refusal comes from start(), as a false
  // result.
  MediationServer server(std::filesystem::path("/nonexistent/orbwright-server-data"));
  EXPECT_FALSE(server.start());
  EXPECT_FALSE(server.running());
}

}  // namespace
}  // namespace orb::server::test
