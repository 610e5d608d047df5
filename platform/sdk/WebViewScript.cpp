/*
 * Recognises a script as one fixed call and joins its argument into a message, in a single pass
 * that never goes back. messageSentBy asks a Reader for one piece after another, and term appends
 * each operand to the same growing text. Each piece taken shortens the Reader's view, so the order
 * of the calls is the grammar.
 */
#include "platform/sdk/WebViewScript.h"

#include <cctype>

#include "platform/sdk/WebView.h"

namespace orb {
namespace {

constexpr std::string_view kUserAgent = "navigator.userAgent";

// Reads the script from left to right; every step skips the blanks before what it reads.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool take(std::string_view word) {
    skipBlanks();
    if (!text_.starts_with(word)) {
      return false;
    }
    text_.remove_prefix(word.size());
    return true;
  }

  // Appends to `out` while reading, so a missing closing quote returns false with `out` partly
  // filled; messageSentBy then drops it. An escaped character is kept as it stands: \n gives the
  // letter n, not a line break.
  bool quoted(std::string& out) {
    skipBlanks();
    if (text_.empty() || (text_.front() != '\'' && text_.front() != '"')) {
      return false;
    }
    const char quote = text_.front();
    for (std::size_t i = 1; i < text_.size(); ++i) {
      if (text_[i] == quote) {
        text_.remove_prefix(i + 1);
        return true;
      }
      if (text_[i] == '\\' && i + 1 < text_.size()) {
        ++i;
      }
      out += text_[i];
    }
    return false;
  }

  bool atEnd() {
    skipBlanks();
    return text_.empty();
  }

 private:
  void skipBlanks() {
    while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.front()))) {
      text_.remove_prefix(1);
    }
  }

  std::string_view text_;
};

bool term(Reader& reader, std::string_view userAgent, std::string& out) {
  if (reader.take(kUserAgent)) {
    out += userAgent;
    return true;
  }
  return reader.quoted(out);
}

}  // namespace

std::optional<std::string> messageSentBy(std::string_view script, std::string_view userAgent) {
  Reader reader(script);
  std::string message;
  if (!reader.take(WebView::kMessageFunction) || !reader.take("(") ||
      !term(reader, userAgent, message)) {
    return std::nullopt;
  }
  while (reader.take("+")) {
    if (!term(reader, userAgent, message)) {
      return std::nullopt;
    }
  }
  if (!reader.take(")")) {
    return std::nullopt;
  }
  // Optional, so the result is ignored.
  reader.take(";");
  if (!reader.atEnd()) {
    return std::nullopt;
  }
  return message;
}

}  // namespace orb
