#pragma once

#include <string>

namespace orb {

// Starts `program` (looked up in PATH) with the single argument `argument`, detached: it is
// never passed through a shell, is not a child the caller must reap, and outlives the game.
// True once the program is running; false, with `error` set, when it could not be started.
bool launchDetached(const std::string& program, const std::string& argument, std::string& error);

}  // namespace orb
