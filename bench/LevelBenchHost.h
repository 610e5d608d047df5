#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Host.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScene.h"

// A headless host with what the game scene needs to play a level: preferences in a scratch
// folder, the device, the project's assets, input and the physics world.
class LevelBenchHost {
 public:
  LevelBenchHost()
      : data_(std::filesystem::temp_directory_path() /
              ("orbwright-bench-" + std::to_string(::getpid()))),
        prefs_((std::filesystem::create_directories(data_), data_ / "prefs.db")),
        device_(settings_, data_),
        // NOTE: the build passes absolute source paths, so the assets sit beside this folder.
        resources_(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets", data_) {
    orb::Service<orb::Settings>::install(&settings_);
    orb::Service<orb::Prefs>::install(&prefs_);
    orb::Service<orb::Device>::install(&device_);
    orb::Service<orb::Resources>::install(&resources_);
    orb::Service<orb::Input>::install(&input_);
    orb::Service<orb::PhysicsWorld>::install(&physics_);
    physics_.attach(host_);
    host_.stages().input = [this] { input_.beginFrame(); };
    host_.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host_.scenes().registerScene("Game", "Assets/Escenas/Game", buildGameScene);
  }
  ~LevelBenchHost() {
    host_.shutdown();
    host_.world().destroyAll();
    orb::Service<orb::PhysicsWorld>::uninstall(&physics_);
    orb::Service<orb::Input>::uninstall(&input_);
    orb::Service<orb::Resources>::uninstall(&resources_);
    orb::Service<orb::Device>::uninstall(&device_);
    orb::Service<orb::Prefs>::uninstall(&prefs_);
    orb::Service<orb::Settings>::uninstall(&settings_);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  LevelBenchHost(const LevelBenchHost&) = delete;
  LevelBenchHost& operator=(const LevelBenchHost&) = delete;

  // Opens `level` in the game scene and runs its first frame.
  void open(int level) {
    prefs_.setInt("nivel", level);
    prefs_.setInt("IsRated", 1);
    host_.scenes().loadScene("Game");
    frame();
  }
  void frame() { host_.frame(kFrame); }

  orb::Prefs& prefs() { return prefs_; }

  static constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path& assets() const { return resources_.assetsFolder(); }

 private:
  std::filesystem::path data_;
  orb::Settings settings_;
  orb::Prefs prefs_;
  orb::Device device_;
  orb::Resources resources_;
  orb::Input input_;
  orb::PhysicsWorld physics_;
  orb::Host host_;  // last, so its shutdown still finds every service
};
