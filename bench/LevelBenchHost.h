#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Host.h"
#include "platform/core/Settings.h"
#include "platform/net/MemoryTransport.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/HostServices.h"
#include "scenes/GameScene.h"

// A headless host with every service the game installs (the null renderer among them), its HTTP
// answered in memory (a level sends none), and preferences in a scratch folder: what the game
// scene needs to play a level.
class LevelBenchHost {
 public:
  LevelBenchHost()
      : data_(std::filesystem::temp_directory_path() /
              ("orbwright-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(data_);
    services_ = std::make_unique<orb::HostServices>(
        host_, settings_,
        // NOTE: the build passes absolute source paths, so the assets sit beside this folder.
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets", data_,
        orb::HostBackends{.transport = std::make_unique<orb::MemoryTransport>()});
    host_.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host_.scenes().registerScene("Game", "Assets/Escenas/Game", buildGameScene);
  }
  ~LevelBenchHost() {
    services_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  LevelBenchHost(const LevelBenchHost&) = delete;
  LevelBenchHost& operator=(const LevelBenchHost&) = delete;

  // Opens `level` in the game scene and runs its first frame.
  void open(int level) {
    request(level);
    frame();
  }
  // Asks for `level` in the game scene: it loads at the end of the next frame.
  void request(int level) {
    prefs().setInt("nivel", level);
    prefs().setInt("IsRated", 1);
    host_.scenes().loadScene("Game");
  }
  // Asks for the (empty) menu scene, which drops the level.
  void leave() { host_.scenes().loadScene("Menu"); }
  void frame() { host_.frame(kFrame); }

  orb::Prefs& prefs() { return services_->prefs(); }

  static constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path& assets() const { return services_->resources().assetsFolder(); }

 private:
  std::filesystem::path data_;
  orb::Settings settings_;
  orb::Host host_;
  std::unique_ptr<orb::HostServices> services_;
};
