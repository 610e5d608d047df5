#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// A text file in the assets folder (level mazes, pages, data), read whole.
struct TextAsset {
  std::string name;  // the file name without its extension ("Labyrinth7")
  std::filesystem::path path;
  std::string text;  // the file's bytes as they are
};

// Nothing when the file cannot be read.
std::optional<TextAsset> readTextAsset(const std::filesystem::path& file);

}  // namespace orb
