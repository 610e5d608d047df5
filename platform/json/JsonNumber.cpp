#include "platform/json/JsonNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace orb::json {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool startsWithDigitOrPoint(std::string_view text) {
  return !text.empty() && (text.front() == '.' || (text.front() >= '0' && text.front() <= '9'));
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // from_chars takes a minus but no plus; it also reads "inf" and "nan", which are no numbers
  // here, so the first character after the sign must be a digit or the point.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (negative || text.front() == '+')) {
    text.remove_prefix(1);
  }
  if (!startsWithDigitOrPoint(text)) {
    return std::nullopt;
  }
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string numberText(double value) {
  // Room for the longest text of either notation: 25 characters, a sign, "0.00000" and 17 digits.
  std::array<char, 32> buffer{};
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
  const auto format = plain ? std::chars_format::fixed : std::chars_format::general;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  return std::string(buffer.data(), result.ptr);
}

int truncateToInt(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483648.0) {
    return std::numeric_limits<int>::max();
  }
  if (value <= -2147483649.0) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace orb::json
