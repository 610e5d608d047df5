/*
 * Reads a data file only within the size and nesting limits, and reports a failure as text
 * starting with the label.
 */
#include "server/DataFile.h"

#include <optional>

#include "server/JsonDepth.h"

namespace orb::server {

DataFile::Text DataFile::read(const PlainFile& file, const std::string& label) {
  // Exactly 8388608 bytes still pass; a larger file is refused before it is read.
  if (static_cast<std::size_t>(file.stamp().size) > kMaxBytes) {
    return {{}, label + ": larger than " + std::to_string(kMaxBytes) + " bytes"};
  }
  std::optional<std::string> text = file.read(kMaxBytes);
  if (!text) {
    return {{}, label + ": cannot be read"};
  }
  if (!nestsWithin(*text, kMaxDepth)) {
    return {{}, label + ": nested deeper than " + std::to_string(kMaxDepth)};
  }
  return {std::move(*text), {}};
}

}  // namespace orb::server
