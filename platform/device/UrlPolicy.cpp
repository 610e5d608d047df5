/*
 * Vets a link by its text alone and prepares links for logging. The check goes through the raw
 * bytes, then the scheme, then the host, and the first failure refuses the link. The helpers work
 * on views of the caller's string, so nothing is copied until the log text is built.
 */
#include "platform/device/UrlPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orb {
namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "market"};
constexpr std::size_t kPrintLimit = 200;

bool isControlOrSpace(char c) {
  // Where char is signed, UTF-8 bytes would compare as negative and count as control characters
  // without this cast.
  auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

bool isAllowedScheme(std::string_view scheme) {
  return std::any_of(kSchemes.begin(), kSchemes.end(), [scheme](std::string_view allowed) {
    return std::equal(
        scheme.begin(), scheme.end(), allowed.begin(), allowed.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

// The host part of "[user@]host[:port]"; an IPv6 literal keeps its brackets.
std::string_view hostOf(std::string_view authority) {
  std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (!host.empty() && host.front() == '[') {
    std::size_t close = host.find(']');
    return close == std::string_view::npos || close == 1 ? std::string_view()
                                                         : host.substr(0, close + 1);
  }
  // Drops the port: "host:80" gives "host", while ":80" gives an empty host, which the caller
  // refuses.
  return host.substr(0, host.find(':'));
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), isControlOrSpace)) {
    return false;
  }
  std::size_t separator = url.find("://");
  if (separator == std::string_view::npos || !isAllowedScheme(url.substr(0, separator))) {
    return false;
  }
  std::string_view rest = url.substr(separator + 3);
  return !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

std::string printableUrl(std::string_view url) {
  std::string out(url.substr(0, kPrintLimit));
  std::replace_if(
      out.begin(), out.end(), [](char c) { return isControlOrSpace(c) && c != ' '; }, '?');
  return out;
}

}  // namespace orb
