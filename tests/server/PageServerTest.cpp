#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignFiles.h"
#include "Fetch.h"
#include "LogLines.h"
#include "RawRequest.h"
#include "ReplyFiles.h"
#include "server/MediationServer.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kCampaignQuery =
    "get_campanas_cliente?pais=ES&idioma=es&categorias[]=puzzle&plataforma=Android&user=admin"
    "&id=41&version=3";

// The pages and campaigns of a served data folder, with a secret just outside the page folder.
class PageServerTest : public ::testing::Test {
 protected:
  PageServerTest() {
    writePage(data.path(), "banner.html", "<p>banner</p>");
    writePage(data.path(), "picture.jpg", std::string("\xff\xd8\x00\xff\xd9", 5));
    writeReply(data.path(), "12", R"({"id": 12})");
    std::ofstream(data.path() / "secret.html") << "SECRET";
    writeCampaigns(data.path(), R"([{"_id": "tw", "id_app": 42, "recursos": [
      {"id": "b1", "tipo": "Banner", "plataforma": "Android", "pagina": "banner.html"},
      {"id": "r1", "tipo": "Incentivado", "plataforma": "Android", "url": "promo.html"}]}])");
    EXPECT_TRUE(server.start());
  }

  std::vector<nlohmann::json> logLines() {
    server.stop();  // joins the threads that write the log
    return parseLogLines(requestLog.str());
  }

  orb::test::TempFolder data;
  std::ostringstream requestLog;
  MediationServer server{data.path(), &requestLog};
};

TEST_F(PageServerTest, ServesAPageWithTheContentTypeOfItsExtension) {
  const HttpResponse page = fetch(server.baseUrl() + "banner.html?enviar_eventos=true");
  EXPECT_EQ(page.status, 200) << page.errorText;
  EXPECT_EQ(page.body, "<p>banner</p>");
  const std::string raw = rawGet(server.port(), "/picture.jpg");
  EXPECT_THAT(raw, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(raw, HasSubstr("Content-Type: image/jpeg"));
  EXPECT_THAT(raw, HasSubstr(std::string("\r\n\r\n\xff\xd8\x00\xff\xd9", 9)));
}

TEST_F(PageServerTest, AMissingPageIsNotFoundWithAnEmptyBody) {
  const HttpResponse page = fetch(server.baseUrl() + "defaultBannerAndroid.html");
  EXPECT_EQ(page.status, 404);
  EXPECT_EQ(page.body, "");
}

class PageTraversalTest : public PageServerTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(PageTraversalTest, NoRequestReachesAFileOutsideThePageFolder) {
  const std::string raw = rawGet(server.port(), GetParam());
  EXPECT_THAT(raw, StartsWith("HTTP/1.1 4")) << GetParam();
  EXPECT_THAT(raw, Not(HasSubstr("SECRET"))) << GetParam();
  EXPECT_THAT(raw, Not(HasSubstr("\"id\""))) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageTraversalTest,
    ::testing::Values("/../secret.html", "/%2e%2e/secret.html", "/..%2Fsecret.html",
                      "/%2E%2E%2Fsecret.html", "/..%5Csecret.html", "/pages/../secret.html",
                      "/pages%2F..%2Fsecret.html", "//secret.html", "/%2Fsecret.html",
                      "/apps/12.json", "/..%2Fapps%2F12.json", "/banner.html%00.txt",
                      "/" + std::string(130, 'a') + ".html", "/.", "/..", "/%2e%2e"));

TEST_F(PageServerTest, EveryPageHitIsLoggedWithItsTrackingParameters) {
  fetch(server.baseUrl() +
        "banner.html?enviar_eventos=true&app_origen=41&version_app=3&app_destino=42"
        "&id_ubicacion=Orbwright-Banner-728x90px-1&id_recurso=b1&id_campanya=tw&idioma=es"
        "&pais=ES&plataforma=Android&id_dispositivo=abc");
  fetch(server.baseUrl() + "missing.html?id_recurso=zz");
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json banner = lineFor(lines, "/banner.html");
  EXPECT_EQ(banner["status"], 200);
  EXPECT_EQ(banner["query"], (nlohmann::json{{"enviar_eventos", "true"},
                                             {"app_origen", "41"},
                                             {"version_app", "3"},
                                             {"app_destino", "42"},
                                             {"id_ubicacion", "Orbwright-Banner-728x90px-1"},
                                             {"id_recurso", "b1"},
                                             {"id_campanya", "tw"},
                                             {"idioma", "es"},
                                             {"pais", "ES"},
                                             {"plataforma", "Android"},
                                             {"id_dispositivo", "abc"}}));
  EXPECT_EQ(lineFor(lines, "/missing.html", "id_recurso", "zz")["status"], 404);
}

TEST_F(PageServerTest, CampaignPagesPointAtTheAddressTheClientUsedAndAreServedThere) {
  const HttpResponse reply = fetch(server.baseUrl() + kCampaignQuery);
  ASSERT_EQ(reply.status, 200) << reply.errorText;
  const auto campaigns = nlohmann::json::parse(reply.body);
  ASSERT_EQ(campaigns.size(), 1u);
  const std::string url = campaigns[0]["recursos"][0]["url"];
  EXPECT_EQ(url, server.baseUrl() + "banner.html");
  EXPECT_EQ(campaigns[0]["recursos"][1]["url"], "promo.html");
  EXPECT_EQ(fetch(url + "?enviar_eventos=true").body, "<p>banner</p>");
}

TEST_F(PageServerTest, ABadCampaignQueryIsABadRequestAndIsLogged) {
  const HttpResponse reply = fetch(server.baseUrl() + "get_campanas_cliente?pais=ES&id=41");
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "");
  fetch(server.baseUrl() + kCampaignQuery);
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json good = lineFor(lines, "/get_campanas_cliente", "categorias[]", "puzzle");
  EXPECT_EQ(good["status"], 200);
  const nlohmann::json& bad = lines[0] == good ? lines[1] : lines[0];
  EXPECT_EQ(bad["path"], "/get_campanas_cliente");
  EXPECT_EQ(bad["status"], 400);
}

}  // namespace
}  // namespace orb::server::test
