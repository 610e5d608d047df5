#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// A TrueType or OpenType font file in the assets folder; the text renderer reads it itself.
struct Font {
  std::string name;  // the file name without its extension
  std::filesystem::path path;
};

// Nothing when the file cannot be opened for reading.
std::optional<Font> readFont(const std::filesystem::path& file);

}  // namespace orb
