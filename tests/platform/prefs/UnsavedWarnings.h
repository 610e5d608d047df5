#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/Log.h"

namespace orb::test {

// How many kept log lines of `level` begin with `prefix`.
inline std::size_t countLines(Log::Level level, std::string_view prefix) {
  std::size_t n = 0;
  for (const Log::Entry& entry : Log::entries()) {
    if (entry.level == level && entry.text.starts_with(prefix)) {
      ++n;
    }
  }
  return n;
}

// The warnings that progress cannot be saved, whatever the reason.
inline std::size_t unsavedWarnings() {
  return countLines(Log::Level::Warning, "progress will not be saved: ");
}

// The lines that say saving works again.
inline std::size_t savedAgainLines() {
  return countLines(Log::Level::Info, "Prefs: progress is saved again to ");
}

}  // namespace orb::test
