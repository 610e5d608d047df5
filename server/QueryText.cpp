/*
 * Cuts the query out of a target, splits it into pieces and decodes each name and value. Splitting
 * comes before decoding, so an encoded "%26" or "%3D" stays part of its name or value instead of
 * separating parameters.
 */
#include "server/QueryText.h"

#include <string>

namespace orb::server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::string decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      decoded += ' ';
      continue;
    }
    // Both digits must lie inside the text, so a trailing "%4" is kept as written. "%41" gives 4 *
    // 16 + 1 = 65, the letter "A".
    const int high = c == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = high < 0 ? -1 : hexValue(text[i + 2]);
    if (low < 0) {
      decoded += c;
      continue;
    }
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

}  // namespace

QueryParams parseQuery(std::string_view target) {
  QueryParams query;
  const std::size_t mark = target.find('?');
  if (mark == std::string_view::npos) {
    return query;
  }
  std::string_view rest = target.substr(mark + 1);
  // A fragment is no part of the query; without "#" the whole rest is kept.
  rest = rest.substr(0, rest.find('#'));
  while (!rest.empty()) {
    const std::size_t end = rest.find('&');
    const std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (piece.empty()) {
      continue;
    }
    // Only the first "=" separates: "a=b=c" is `a` with the value "b=c".
    const std::size_t equals = piece.find('=');
    const std::string_view name = piece.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    query.emplace(decode(name), decode(value));
  }
  return query;
}

}  // namespace orb::server
