/*
 * Holds one placement's settings and turns the number that ends its id into a 0-based index, using
 * a strict integer parser that other code can call too.
 */
#include "ads/ZeUbicacion.h"

#include <charconv>
#include <climits>
#include <utility>

namespace {

// A fixed list in place of std::isspace, so neither the locale nor negative char values matter.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

ZeUbicacion::ZeUbicacion(std::string id, std::string tipo, int width, int heigth,
                         std::optional<std::vector<std::string>> orden, std::string descripcion,
                         bool ignorarTiempos)
    : id(std::move(id)),
      tipo(std::move(tipo)),
      width(width),
      heigth(heigth),
      orden(std::move(orden)),
      descripcion(std::move(descripcion)),
      ignorarTiempos(ignorarTiempos) {}

// "inter-3" gives 2, and so does a bare "3", since an id without a dash is read whole. "inter-"
// and "inter-0" both give -1.
int ZeUbicacion::getIndiceUbicacion() const {
  const std::size_t dash = id.rfind('-');
  const std::string_view last =
      dash == std::string::npos ? std::string_view(id) : std::string_view(id).substr(dash + 1);
  // The piece follows the last dash, so it carries no minus sign and n - 1 cannot overflow.
  const std::optional<int> number = parseInteger(last);
  return number ? *number - 1 : -1;
}

std::optional<int> ZeUbicacion::parseInteger(std::string_view text) {
  text = trimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts a minus of its own, so without this check "+-5" would be read as -5. A lone
  // sign or blank text also ends here.
  if (text.empty() || text.front() == '+' || text.front() == '-') {
    return std::nullopt;
  }
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  // Checked after the sign is applied, in the wider type: 2147483648 is refused while -2147483648
  // passes.
  if (value < INT_MIN || value > INT_MAX) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}
