#pragma once

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "tests/support/TempFolder.h"

namespace run::test {

// A private assets folder served as `Service<orb::Resources>` while this lives, with the pictures
// the level run and the card tally load by name. Tests add files (a catalogue, mazes) to it.
class RunAssets {
 public:
  RunAssets() {
    for (const char* name :
         {"fig_1", "fig_2", "fig_3", "fig_4", "1_estrellas", "2_estrellas", "3_estrellas"}) {
      writePicture(std::string("Sprites/") + name + ".png");
    }
  }
  RunAssets(const RunAssets&) = delete;
  RunAssets& operator=(const RunAssets&) = delete;

  const std::filesystem::path& folder() const { return assets_; }

  void writeFile(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = assets_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // A real asset of the project, copied in.
  void copyFrom(const std::filesystem::path& projectAssets, const std::string& relative) const {
    const std::filesystem::path file = assets_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(projectAssets / relative, file,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  void writePicture(const std::string& relative) const {
    const std::filesystem::path file = assets_ / relative;
    std::filesystem::create_directories(file.parent_path());
    const std::vector<unsigned char> pixels(4 * 4 * 3, 200);
    if (stbi_write_png(file.c_str(), 4, 4, 3, pixels.data(), 4 * 3) == 0) {
      throw std::runtime_error("cannot write " + file.string());
    }
  }

  orb::test::TempFolder root_;
  std::filesystem::path assets_ = root_.path() / "assets";
  orb::Resources resources_{assets_, root_.path() / "data"};
  orb::ScopedService<orb::Resources> installed_{resources_};
};

}  // namespace run::test
