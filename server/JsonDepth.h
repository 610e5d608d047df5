#pragma once

#include <cstddef>
#include <string_view>

namespace orb::server {

// Whether the JSON text `text` nests arrays and objects at most `maxDepth` deep, brackets inside
// strings not counted. Checked before a data file is parsed, because the parsed value is copied
// and written out recursively and a file nested thousands deep would overflow the stack.
bool nestsWithin(std::string_view text, std::size_t maxDepth);

}  // namespace orb::server
