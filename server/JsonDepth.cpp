/*
 * Tracks bracket depth in one pass over the text, without checking that it is valid JSON.
 */
#include "server/JsonDepth.h"

namespace orb::server {

bool nestsWithin(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (escaped) {
      escaped = false;
    } else if (inString) {
      escaped = c == '\\';
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closing bracket without an opening one is ignored, so depth cannot wrap below zero.
      --depth;
    }
  }
  return true;
}

}  // namespace orb::server
