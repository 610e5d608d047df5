#include "server/ReportFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ImpressionLog.h"

namespace orb::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

ImpressionReport reportOf(const std::vector<std::string>& lines) {
  ImpressionReport report;
  for (std::string line : lines) {
    line.pop_back();
    report.addLine(line);
  }
  return report;
}

struct EscapeCase {
  std::string value;
  std::string shown;
};

class ReportHtmlEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ReportHtmlEscapeTest, EveryValueFromTheLogIsShownAsText) {
  const std::string& value = GetParam().value;
  const std::string page =
      reportHtml(reportOf({impressionLine(1, value, value, value, value, value)}));
  EXPECT_THAT(page, Not(HasSubstr(value)));
  EXPECT_THAT(page,
              HasSubstr("<td>" + GetParam().shown + "</td><td>" + GetParam().shown + "</td>"));
}

INSTANTIATE_TEST_SUITE_P(Values, ReportHtmlEscapeTest,
                         ::testing::Values(EscapeCase{"<script>alert(1)</script>",
                                                      "&lt;script&gt;alert(1)&lt;/script&gt;"},
                                           EscapeCase{"a&b<", "a&amp;b&lt;"},
                                           EscapeCase{
                                               "\"><img src=x onerror=alert(1)>",
                                               "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
                                           EscapeCase{"it's'", "it&#39;s&#39;"}));

TEST(ReportHtmlTest, ShowsTheSummaryTheDaysAndOneTableRowAnImpressionRow) {
  ImpressionReport report =
      reportOf({impressionLine(1, "tumbleway", "tw-banner", "ub-1", "ES", "es"),
                impressionLine(1, "tumbleway", "tw-banner", "ub-1", "ES", "es"),
                impressionLine(2, "lanternfall", "lf-inter", "ub-2", "DE", "de")});
  report.addLine("torn");
  const std::string page = reportHtml(report);
  EXPECT_THAT(page, HasSubstr("<tr><th>lines skipped</th><td>1</td></tr>"));
  EXPECT_THAT(page, HasSubstr("<tr><th>impressions</th><td>3</td></tr>"));
  EXPECT_THAT(page, HasSubstr("<tr><td>2024-05-01</td><td>2</td></tr>"));
  EXPECT_THAT(page, HasSubstr("<tr><td>2024-05-01</td><td>tumbleway</td><td>tw-banner</td>"
                              "<td>ub-1</td><td>ES</td><td>es</td><td>2</td></tr>"));
  EXPECT_THAT(page, HasSubstr("<tr><td>2024-05-02</td><td>lanternfall</td><td>lf-inter</td>"
                              "<td>ub-2</td><td>DE</td><td>de</td><td>1</td></tr>"));
}

TEST(ReportJsonTest, IsValidJsonHoldingTheFigures) {
  ImpressionReport report = reportOf({impressionLine(1, "<script>\"x\"", "r\\", "p", "ES", "es"),
                                      impressionLine(1, "<script>\"x\"", "r\\", "p", "ES", "es"),
                                      impressionLine(3, "b", "r", "p", "MX", "es")});
  report.addLine("{\"time\":");
  const nlohmann::json parsed = nlohmann::json::parse(reportJson(report));
  EXPECT_EQ(parsed["lines"], 4);
  EXPECT_EQ(parsed["skipped"], 1);
  EXPECT_EQ(parsed["impressions"], 3);
  EXPECT_EQ(parsed["unlisted"], 0);
  EXPECT_EQ(parsed["days"], nlohmann::json::parse(R"([{"day":"2024-05-01","impressions":2},
                                                      {"day":"2024-05-03","impressions":1}])"));
  EXPECT_EQ(parsed["rows"], nlohmann::json::parse(R"([
              {"day":"2024-05-01","campaign":"<script>\"x\"","resource":"r\\","placement":"p",
               "country":"ES","language":"es","impressions":2},
              {"day":"2024-05-03","campaign":"b","resource":"r","placement":"p",
               "country":"MX","language":"es","impressions":1}])"));
}

TEST(ReportFormatTest, OnlyHtmlAndJsonAreFormats) {
  EXPECT_EQ(reportFormatNamed("html"), ReportFormat::Html);
  EXPECT_EQ(reportFormatNamed("json"), ReportFormat::Json);
  EXPECT_EQ(reportFormatNamed("JSON"), std::nullopt);
  EXPECT_EQ(reportFormatNamed(""), std::nullopt);
}

}  // namespace
}  // namespace orb::server::test
