#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Settings.h"

// Reads a JSON settings file into `settings`, flattening nested objects to dotted keys; numbers
// and booleans are kept as their JSON text. False, with `error` set, when the file is missing or
// is not a JSON object; `settings` is then unchanged.
bool readSettingsFile(const std::filesystem::path& file, orb::Settings& settings,
                      std::string& error);
