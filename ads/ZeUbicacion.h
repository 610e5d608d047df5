#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One ad placement as configured: its kind, creative size and the order in which networks are
// tried for it.
class ZeUbicacion {
 public:
  ZeUbicacion(std::string id, std::string tipo, int width, int heigth,
              std::optional<std::vector<std::string>> orden, std::string descripcion,
              bool ignorarTiempos);

  // The placement's 0-based number, read from the last dash-separated piece of `id` (which is
  // 1-based); -1 when that piece is not a number.
  int getIndiceUbicacion() const;

  // A decimal integer with optional surrounding blanks and a leading sign; none for anything
  // else, and for values outside the int range.
  static std::optional<int> parseInteger(std::string_view text);

  std::string id;
  std::string tipo;
  int width;
  int heigth;
  // None when the server sent no usable waterfall: the placement then shows nothing.
  std::optional<std::vector<std::string>> orden;
  std::string descripcion;
  bool ignorarTiempos;
};
