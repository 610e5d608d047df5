#pragma once

#include <filesystem>
#include <string>

#include "platform/window/Window.h"

namespace orb {

// Writes `pixels` to `file` as a PNG. False, with `error` naming the file and the reason, when the
// picture is empty or the file cannot be written.
bool writePng(const std::filesystem::path& file, const WindowPixels& pixels, std::string& error);

}  // namespace orb
