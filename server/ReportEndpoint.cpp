/*
 * Serves the impression report to the holder of the token. A request passes three gates in order:
 * the token (401), the format (400) and the lock that admits one report at a time (503); only then
 * is the log read and rendered as HTML or JSON. A request without the right token therefore never
 * takes the lock.
 */
#include "server/ReportEndpoint.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "server/ImpressionReport.h"
#include "server/ReportFormat.h"

namespace orb::server {
namespace {

// Whether `given` is `expected`, taking the same time for every `given` of one length wherever
// it first differs, so the time of a refusal tells nothing about the token.
bool sameSecret(std::string_view given, std::string_view expected) {
  // Unequal lengths already count as a difference, yet the loop still runs over all of `given`,
  // comparing with zero bytes past the end of `expected`.
  unsigned difference = given.size() == expected.size() ? 0u : 1u;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const char wanted = i < expected.size() ? expected[i] : '\0';
    difference |= static_cast<unsigned char>(given[i] ^ wanted);
  }
  // An empty expected token matches nothing, not even an empty one.
  return difference == 0 && !expected.empty();
}

// The token of an "Authorization: Bearer TOKEN" header; none for another header or none.
std::optional<std::string_view> bearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "bearer ";
  // The length is tested first because std::equal reads as many header characters as the scheme
  // has. Case is ignored: "BEARER x" gives "x".
  if (header.size() < kScheme.size() ||
      !std::equal(kScheme.begin(), kScheme.end(), header.begin(), [](char want, char c) {
        return want == std::tolower(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  return header.substr(kScheme.size());
}

}  // namespace

std::string ReportEndpoint::tokenProblem(std::string_view token) {
  if (token.size() < kMinTokenBytes) {
    return "the report token needs at least " + std::to_string(kMinTokenBytes) + " characters";
  }
  const bool visible = std::all_of(token.begin(), token.end(), [](char c) {
    return std::isgraph(static_cast<unsigned char>(c)) != 0;
  });
  return visible ? std::string() : "the report token may hold only visible ASCII, no spaces";
}

void ReportEndpoint::withholdToken(QueryParams& query) {
  // Overwrites the values in place, so a query that `answer` still needs must be withheld
  // afterwards or as a copy.
  const auto [first, last] = query.equal_range("token");
  for (auto it = first; it != last; ++it) {
    it->second = kWithheld;
  }
}

ReportEndpoint::ReportEndpoint(std::string token, std::filesystem::path log)
    : token_(std::move(token)), log_(std::move(log)) {}

bool ReportEndpoint::authorised(const HttpRequest& request, const QueryParams& query) const {
  // A header, once present, decides alone: a bad one is refused even when the query carries the
  // right token.
  if (!request.authorization.empty()) {
    const std::optional<std::string_view> token = bearerToken(request.authorization);
    return token && sameSecret(*token, token_);
  }
  const auto [first, last] = query.equal_range("token");
  // Exactly one parameter is accepted; two are refused even if both are right.
  return first != last && std::next(first) == last && sameSecret(first->second, token_);
}

EndpointReply ReportEndpoint::answer(const HttpRequest& request, const QueryParams& query) const {
  if (!authorised(request, query)) {
    return {401, {}};
  }
  // No `format` means HTML. A repeated one is looked up as empty text, which names no format, so
  // "format=json&format=json" gets 400.
  const auto formatParam = query.equal_range("format");
  const std::optional<ReportFormat> format =
      formatParam.first == formatParam.second
          ? ReportFormat::Html
          : reportFormatNamed(std::next(formatParam.first) == formatParam.second
                                  ? std::string_view(formatParam.first->second)
                                  : std::string_view());
  if (!format) {
    return {400, {}};
  }
  // Tried rather than waited for, and held until the reply is built.
  const std::unique_lock lock(reading_, std::try_to_lock);
  if (!lock.owns_lock()) {
    return {503, {}};
  }
  const ImpressionReport report = ImpressionReport::ofLog(log_);
  EndpointReply reply(200, *format == ReportFormat::Json ? reportJson(report) : reportHtml(report),
                      reportContentType(*format));
  reply.privateBody = true;
  return reply;
}

}  // namespace orb::server
