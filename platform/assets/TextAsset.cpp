#include "platform/assets/TextAsset.h"

#include <fstream>
#include <iterator>

namespace orb {

std::optional<TextAsset> readTextAsset(const std::filesystem::path& file) {
  // NOTE: libstdc++ throws from the stream buffer when asked to read a folder.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return std::nullopt;
  }
  return TextAsset{file.stem().string(), file, std::move(text)};
}

}  // namespace orb
