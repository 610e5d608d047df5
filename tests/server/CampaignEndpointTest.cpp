/*
 * Checks the reply of the campaign endpoint to a query: its status, its content type and the exact
 * body. Each test writes a campaign file into a temporary folder, and `ask` then builds an
 * endpoint over that folder and answers from it. One group keeps the file valid and breaks the
 * query, expecting 400; another keeps the query valid and breaks the file, expecting 500, so the
 * two causes stay apart. The last test covers the choice of the address that page names are joined
 * to.
 */
#include "server/CampaignEndpoint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CampaignFiles.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

constexpr const char* kPages = "http://127.0.0.1:8080/";

// A complete, readable query from app 41. A name may occur more than once, as the two categories
// do; the other tests start from a copy and remove or add entries.
const QueryParams kQuery{{"pais", "ES"},
                         {"idioma", "es"},
                         {"categorias[]", "puzzle"},
                         {"categorias[]", "kids"},
                         {"plataforma", "Android"},
                         {"user", "admin"},
                         {"id", "41"},
                         {"version", "3"}};

class CampaignEndpointTest : public ::testing::Test {
 protected:
  EndpointReply ask(const QueryParams& query = kQuery) const {
    // A new endpoint is made for each question, so a file written between two calls is seen by the
    // second.
    return CampaignEndpoint(CampaignFolder(data.path())).answer(query, kPages);
  }

  orb::test::TempFolder data;
};

TEST_F(CampaignEndpointTest, RepliesWithTheChosenCampaignsInTheShapeTheGameReads) {
  // Only campaign 7 should remain: it shares the category "kids" with the query. "other" is
  // limited to FR while the query says ES, and "own" advertises app 41, the one asking.
  writeCampaigns(data.path(), R"([
    {"_id": 7, "id_app": 42, "categorias": ["kids"], "recursos": [
      {"id": "b1", "tipo": "Banner", "plataforma": "Android", "pagina": "banner.html"},
      {"id": 9, "tipo": "Interstitial", "pagina": "full.html?formato=vertical"},
      {"id": "r1", "tipo": "Incentivado", "plataforma": "Android", "url": "promo.html"}]},
    {"_id": "other", "id_app": 43, "paises": ["FR"], "recursos": [
      {"id": "x", "tipo": "Banner", "url": "https://elsewhere.example/x.html"}]},
    {"_id": "own", "id_app": 41, "recursos": [{"id": "y", "tipo": "Banner", "url": "y.html"}]}
  ])");
  const EndpointReply reply = ask();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "application/json");
  // Numeric ids come back as strings, so 7 becomes "7" and 9 becomes "9". A "pagina" is joined to
  // the pages address, keeping its query string, while a "url" such as "promo.html" passes
  // unchanged. A resource without a platform is sent with an empty one.
  EXPECT_EQ(reply.body,
            R"([{"_id":"7","id_app":42,"recursos":[)"
            R"({"id":"b1","url":"http://127.0.0.1:8080/banner.html","tipo":"Banner",)"
            R"("plataforma":"Android"},)"
            R"({"id":"9","url":"http://127.0.0.1:8080/full.html?formato=vertical",)"
            R"("tipo":"Interstitial","plataforma":""},)"
            R"({"id":"r1","url":"promo.html","tipo":"Incentivado","plataforma":"Android"}]}])");
}

TEST_F(CampaignEndpointTest, NoChosenCampaignAndNoFileBothGiveAnEmptyArray) {
  // Nothing has been written yet, so this covers the absent file; the later check covers a valid
  // file whose only campaign asks for German.
  EXPECT_EQ(ask().body, "[]");
  EXPECT_EQ(ask().status, 200);
  writeCampaigns(data.path(), R"([{"_id": "a", "id_app": 42, "idiomas": ["de"],
                                   "recursos": [{"id": "x", "tipo": "Banner", "url": "x.html"}]}])");
  EXPECT_EQ(ask().body, "[]");
}

TEST_F(CampaignEndpointTest, UserAndVersionAreNotRequired) {
  writeCampaigns(data.path(), "[]");
  QueryParams query = kQuery;
  query.erase("user");
  query.erase("version");
  // Erasing by name removes both category entries, so this also shows that a query without
  // categories is accepted.
  query.erase("categorias[]");
  EXPECT_EQ(ask(query).status, 200);
}

class CampaignEndpointQueryTest : public CampaignEndpointTest,
                                  public ::testing::WithParamInterface<QueryParams> {};

TEST_P(CampaignEndpointQueryTest, AQueryThatCannotBeReadIsABadRequestWithAnEmptyBody) {
  // The file is valid, so a 400 can come only from the query.
  writeCampaigns(data.path(), "[]");
  const EndpointReply reply = ask(GetParam());
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "");
}

QueryParams without(const std::string& name) {
  // Works on a copy, which leaves the shared query intact for the other cases.
  QueryParams query = kQuery;
  query.erase(name);
  return query;
}

// Adds a second value beside the existing one, which makes the parameter ambiguous when it is
// meant to occur once.
QueryParams withAlso(const std::string& name, const std::string& value) {
  QueryParams query = kQuery;
  query.emplace(name, value);
  return query;
}

QueryParams withId(const std::string& id) {
  // The old id is removed first; otherwise the query would hold two ids and be refused for the
  // repetition instead of the value under test.
  QueryParams query = without("id");
  query.emplace("id", id);
  return query;
}

// Covers missing, repeated and malformed parameters. The id must be a whole number throughout, so
// "41x" fails, and 2147483648 is one more than a signed 32-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Cases, CampaignEndpointQueryTest,
                         ::testing::Values(QueryParams{}, without("pais"), without("idioma"),
                                           without("plataforma"), without("id"), withId(""),
                                           withId("abc"), withId("41x"), withId("2147483648"),
                                           withAlso("id", "42"), withAlso("pais", "MX"),
                                           withAlso("idioma", "en"),
                                           withAlso("plataforma", "iOS")));

class CampaignEndpointFileTest : public CampaignEndpointTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(CampaignEndpointFileTest, AFileThatBreaksTheFormatIsAServerErrorWithAnEmptyBody) {
  writeCampaigns(data.path(), GetParam());
  const EndpointReply reply = ask();
  EXPECT_EQ(reply.status, 500) << GetParam();
  EXPECT_EQ(reply.body, "");
}

// A campaign for every query but one broken part; "R" stands for a usable resource.
std::string campaignWith(const std::string& fields) {
  return R"([{"_id": "c", "id_app": 42, )" + fields + "}]";
}
// The name is separate from the R prefix of raw strings. Where it is joined with +, the left side
// is wrapped in std::string because two character pointers cannot be added.
constexpr const char* R = R"({"id": "x", "tipo": "Banner", "url": "x.html"})";

// The first entries break the outer shape: text that is not JSON, an object instead of a list, or
// list items that are not objects. The next ones drop or mistype a campaign field, with app ids
// one step outside the signed 32-bit range at either end. The rest break a resource, which needs
// exactly one of "url" and "pagina", and a page must be a plain file name without folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignEndpointFileTest,
    ::testing::Values("not json", "{}", R"({"_id": "c"})", "[1]", "[[]]",
                      R"([{"id_app": 42, "recursos": []}])", R"([{"_id": "c", "recursos": []}])",
                      R"([{"_id": "c", "id_app": 42}])", campaignWith(R"("recursos": {})"),
                      R"([{"_id": null, "id_app": 42, "recursos": []}])",
                      R"([{"_id": "c", "id_app": "42", "recursos": []}])",
                      R"([{"_id": "c", "id_app": 4.5, "recursos": []}])",
                      R"([{"_id": "c", "id_app": 2147483648, "recursos": []}])",
                      R"([{"_id": "c", "id_app": -2147483649, "recursos": []}])",
                      campaignWith(std::string(R"("paises": "ES", "recursos": [)") + R + "]"),
                      campaignWith(std::string(R"("idiomas": [1], "recursos": [)") + R + "]"),
                      campaignWith(R"("recursos": [1])"),
                      campaignWith(R"("recursos": [{"tipo": "Banner", "url": "x.html"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "url": "x.html"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "tipo": 3, "url": "x.html"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "tipo": "Banner"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "tipo": "Banner", "url": "a.html",
                                                    "pagina": "a.html"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "tipo": "Banner",
                                                    "pagina": "../apps/41.json"}])"),
                      campaignWith(R"("recursos": [{"id": "x", "tipo": "Banner",
                                                    "pagina": "sub/a.html"}])")));

TEST(CampaignEndpointAddressTest, ThePagesAddressComesFromAPlainHostHeaderOrElseTheFallback) {
  // Its port differs from those of the accepted hosts, so a match shows which of the two addresses
  // was used.
  const std::string fallback = "http://127.0.0.1:9/";
  EXPECT_EQ(CampaignEndpoint::pagesAddress("127.0.0.1:8080", fallback), "http://127.0.0.1:8080/");
  EXPECT_EQ(CampaignEndpoint::pagesAddress("ads.example.com", fallback), "http://ads.example.com/");
  EXPECT_EQ(CampaignEndpoint::pagesAddress("[::1]:8080", fallback), "http://[::1]:8080/");
  // Each of these is empty or holds a character that would change the meaning of the address, such
  // as a slash, space, line break, @ or question mark.
  for (const char* bad : {"", "evil.example/x", "a b", "h\r\nX: y", "user@host", "h?x=1"}) {
    EXPECT_EQ(CampaignEndpoint::pagesAddress(bad, fallback), fallback) << bad;
  }
}

}  // namespace
}  // namespace orb::server::test
