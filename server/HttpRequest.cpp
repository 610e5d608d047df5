/*
 * Parses one request from the front of a buffer and keeps no state between calls, so after an
 * Incomplete result the next call starts over on the longer buffer. read() finds the blank line,
 * lets readRequestLine() fill in method, target and path, collects the headers it knows, and
 * finally uses the announced body length to choose between Incomplete and Complete. Bytes past
 * `length` are not looked at as part of this request.
 */
#include "server/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orb::server {
namespace {

bool sameText(std::string_view a, std::string_view b) {
  // Comparing sizes first keeps std::equal from running past the end of `b`.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "%XX" becomes the byte XX; a "%" without two hex digits stays. "+" stays: it is a space only
// in a query.
std::string decodedPath(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text before they are read. "%2F" gives 2 * 16 + 15 = 47, a
    // "/", while a final "%2" is kept as it is. Decoding happens once: "%252F" becomes "%2F".
    const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = high < 0 ? -1 : hexValue(text[i + 2]);
    if (low < 0) {
      decoded += text[i];
      continue;
    }
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool tokenCharacter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// "METHOD TARGET HTTP/1.x"; false for anything else.
bool readRequestLine(std::string_view line, HttpRequest& request, bool& http10) {
  const std::size_t first = line.find(' ');
  // A failed first search is passed on, since npos + 1 wraps to 0 and would search from the front
  // again.
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  // An empty method has to be refused here, because all_of is true for an empty range.
  if (second == std::string_view::npos || first == 0) {
    return false;
  }
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (!std::all_of(method.begin(), method.end(), tokenCharacter) || target.empty() ||
      target.find_first_of(" \t") != std::string_view::npos ||
      (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    return false;
  }
  request.method = method;
  request.target = target;
  // The query is cut off before decoding, so an encoded "%3F" stays part of the path.
  request.path = decodedPath(target.substr(0, target.find('?')));
  http10 = version == "HTTP/1.0";
  return true;
}

HttpRequest bad(int status) {
  HttpRequest request;
  request.parse = HttpRequest::Parse::Bad;
  request.status = status;
  request.keepAlive = false;
  return request;
}

}  // namespace

HttpRequest HttpRequest::read(std::string_view bytes) {
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) {
    return bytes.size() > kMaxHeadBytes ? bad(431) : HttpRequest{};
  }
  if (headEnd + 4 > kMaxHeadBytes) {
    return bad(431);
  }
  // Keeps the line end of the last header, so the loop below finds an end for each line and stops
  // when nothing is left.
  std::string_view head = bytes.substr(0, headEnd + 2);
  HttpRequest request;
  bool http10 = false;
  const std::size_t lineEnd = head.find("\r\n");
  if (!readRequestLine(head.substr(0, lineEnd), request, http10)) {
    return bad(400);
  }
  head.remove_prefix(lineEnd + 2);
  std::size_t bodyLength = 0;
  bool closing = http10;
  for (std::size_t end; (end = head.find("\r\n")) != std::string_view::npos;
       head.remove_prefix(end + 2)) {
    const std::string_view line = head.substr(0, end);
    const std::size_t colon = line.find(':');
    // The name must be printable and free of spaces, so "Host : x" and a continuation line
    // starting with a space both get 400.
    if (colon == 0 || colon == std::string_view::npos ||
        !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char c) { return std::isgraph(static_cast<unsigned char>(c)); })) {
      return bad(400);
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (sameText(name, "Host")) {
      request.host = value;
    } else if (sameText(name, "Authorization")) {
      request.authorization = value;
    } else if (sameText(name, "Connection")) {
      closing = http10 ? !sameText(value, "keep-alive") : sameText(value, "close");
    } else if (sameText(name, "Transfer-Encoding")) {
      // Without a length the end of the body is unknown here, and its bytes could be taken for the
      // next request.
      return bad(501);
    } else if (sameText(name, "Content-Length")) {
      const auto [stop, ec] =
          std::from_chars(value.data(), value.data() + value.size(), bodyLength);
      // from_chars takes no sign or leading space, reports overflow in `ec` and stops at the first
      // non-digit, so "-1", "12abc" and an oversized number all get 400.
      if (value.empty() || ec != std::errc() || stop != value.data() + value.size()) {
        return bad(400);
      }
      if (bodyLength > kMaxBodyBytes) {
        return bad(413);
      }
    }
  }
  // The body is only counted, so that the next request starts at the right byte: a 100-byte head
  // announcing 20 bytes is Incomplete at 110 bytes and Complete at 120.
  if (bytes.size() < headEnd + 4 + bodyLength) {
    return HttpRequest{};
  }
  request.keepAlive = !closing;
  request.length = headEnd + 4 + bodyLength;
  request.parse = Parse::Complete;
  return request;
}

}  // namespace orb::server
