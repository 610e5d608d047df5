/*
 * Checks how the game's own server is started from its settings. The constructor looks for the
 * value "embedded" in a few keys, starts a server when it is wanted and writes the server's
 * address back into those keys. Each test sets the keys first, builds the server through
 * startWith() and then reads the same settings object to see what changed. The server is held by a
 * local pointer, so it ends before the fixture's folder and settings, and tests that need it gone
 * earlier reset the pointer.
 */
#include "app/EmbeddedServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Fetch.h"
#include "ReplyFiles.h"
#include "ShippedData.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kShippedData = (kShippedAssets / "server").string();

class EmbeddedServerTest : public ::testing::Test {
 protected:
  // The log is shared by the whole program, so lines of an earlier test could otherwise satisfy a
  // later contains().
  EmbeddedServerTest() { orb::Log::clear(); }

  // With no `setting` the mediation key is left absent, which is a different case from an empty
  // value. The key must be set before the server is built, since the constructor reads and
  // replaces it.
  std::unique_ptr<EmbeddedServer> startWith(std::optional<std::string> setting,
                                            const std::string& dataFolder = kShippedData) {
    if (setting) {
      settings.set("mediation.server", *setting);
    }
    return std::make_unique<EmbeddedServer>(settings, dataFolder, requestLog());
  }

  std::filesystem::path requestLog() const { return folder.path() / "mediation-server.log"; }

  orb::test::TempFolder folder;
  orb::Settings settings;
};

// The parameter is the value of the mediation key, or nothing for an absent key; both cases must
// end with a running server.
class EmbeddedServerStartTest : public EmbeddedServerTest,
                                public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(EmbeddedServerStartTest, ReplacesTheSettingWithTheAddressOfARunningServer) {
  auto server = startWith(GetParam());
  ASSERT_TRUE(server->running());
  const std::string address = settings.getString("mediation.server");
  EXPECT_THAT(address, StartsWith("http://127.0.0.1:"));
  // Callers append an endpoint or a page name straight to the address, so it has to end in a
  // slash.
  EXPECT_EQ(address.back(), '/');
  EXPECT_EQ(address, server->baseUrl());
  EXPECT_TRUE(orb::Log::contains(address));
}

INSTANTIATE_TEST_SUITE_P(EmbeddedOrAbsent, EmbeddedServerStartTest,
                         ::testing::Values(std::optional<std::string>("embedded"),
                                           std::optional<std::string>()));

TEST_F(EmbeddedServerTest, ServesTheShippedReplyForTheAddressItWrote) {
  auto server = startWith("embedded");
  const HttpResponse response =
      fetch(settings.getString("mediation.server") + "get_app_cliente?id=" + shippedAppId() +
            "&version=1&user=admin");
  EXPECT_EQ(response.status, 200) << response.errorText;
  EXPECT_THAT(response.body, HasSubstr("\"ubicaciones\""));
  server.reset();  // stops the server, whose threads write the log
  // Parsing the whole file as one JSON value also shows that it holds a single line, because a
  // second object after the first would make the parse fail.
  EXPECT_EQ(nlohmann::json::parse(readFile(requestLog()))["status"], 200);
}

TEST_F(EmbeddedServerTest, StopsWhenDestroyed) {
  auto server = startWith("embedded");
  // The address is taken while the server exists, as the pointer is empty after the reset.
  const std::string url = server->baseUrl() + "get_app_cliente?id=" + shippedAppId();
  server.reset();
  // The error must be a refused connection and not a status, which would mean that something still
  // answers on the port.
  EXPECT_EQ(fetch(url).error, HttpError::ConnectFailed);
}

TEST_F(EmbeddedServerTest, AnAddressInTheSettingStartsNoServer) {
  auto server = startWith("http://ads.example.com/");
  EXPECT_FALSE(server->running());
  EXPECT_EQ(server->baseUrl(), "");
  EXPECT_EQ(settings.getString("mediation.server"), "http://ads.example.com/");
  // Without a server even the log file is not created.
  EXPECT_FALSE(std::filesystem::exists(requestLog()));
}

TEST_F(EmbeddedServerTest, AServerThatCannotStartIsLoggedAndLeavesNoAddress) {
  settings.set("ads.policyFolder", "embedded");
  // The mediation key is absent and the data folder does not exist, so a server is wanted but
  // cannot start. Both keys must then read "embedded", not an address where nobody listens.
  auto server = startWith(std::nullopt, (folder.path() / "missing").string());
  EXPECT_FALSE(server->running());
  EXPECT_EQ(settings.getString("mediation.server"), "embedded");
  EXPECT_EQ(settings.getString("ads.policyFolder"), "embedded");
  EXPECT_TRUE(orb::Log::contains("the mediation server did not start"));
}

TEST_F(EmbeddedServerTest, EveryEmbeddedHouseAdSettingGetsTheAddressOfTheSameServer) {
  // Goes through the class's own list of keys, so a key added there is tested without a change
  // here.
  for (const char* key : EmbeddedServer::kHouseAdKeys) {
    settings.set(key, "embedded");
  }
  auto server = startWith("embedded");
  ASSERT_TRUE(server->running());
  for (const char* key : EmbeddedServer::kHouseAdKeys) {
    EXPECT_EQ(settings.getString(key), server->baseUrl()) << key;
  }
  // Fetching through the settings shows that the addresses work as folders for pages, not just
  // that the strings match.
  EXPECT_EQ(fetch(settings.getString("ads.policyFolder") + "plovia_gdpr.html").status, 200);
  EXPECT_EQ(
      fetch(settings.getString("houseads.defaultPagesFolder") + "defaultBannerAndroid.html").status,
      200);
}

TEST_F(EmbeddedServerTest, AHouseAdSettingAloneStartsTheServerAndTheOthersAreLeftAlone) {
  // The mediation key holds a real address, which alone would start no server, so it is the
  // house-ad key that starts this one. Keys with another address keep it, and an absent key is not
  // created.
  settings.set("houseads.server", "embedded");
  settings.set("ads.policyFolder", "https://policies.example/");
  auto server = startWith("http://ads.example.com/");
  ASSERT_TRUE(server->running());
  EXPECT_EQ(settings.getString("houseads.server"), server->baseUrl());
  EXPECT_EQ(settings.getString("mediation.server"), "http://ads.example.com/");
  EXPECT_EQ(settings.getString("ads.policyFolder"), "https://policies.example/");
  EXPECT_FALSE(settings.has("houseads.defaultPagesFolder")) << "an absent one stays absent";
}

}  // namespace
}  // namespace orb::server::test
