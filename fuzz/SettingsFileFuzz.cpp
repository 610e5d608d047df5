// Reads arbitrary bytes as a settings file, checking the promises that hold for any text: it is
// read or refused with a reason naming the file, never a crash, whatever its depth.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/SettingsFile.h"

namespace {

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto file = SettingsFile::parse(text, "fuzz.json", error);
  check(file.has_value() == error.empty());
  check(file || error.starts_with("the settings file fuzz.json "));
  if (file) {
    orb::Settings settings;
    file->applyTo(settings);
    check(settings.all() == file->values().all());
  }
  return 0;
}
