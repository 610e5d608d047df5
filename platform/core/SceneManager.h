#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace orb {

class World;

struct Scene {
  std::string name;
  std::string path;  // "Assets/Escenas/Splash" for "Splash"
  int buildIndex = -1;
  bool valid() const { return buildIndex >= 0; }
};

struct SceneLoaded {
  Scene scene;
};

// The scenes of the build, registered by name and asset path in build order. A load is only a
// request: at the end of the frame every object not marked to survive is destroyed, the new scene
// is built (its objects' awake and onEnable hooks run as they are made), then `sceneLoaded` fires;
// start hooks run in the next frame, before its updates.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& current();
  // Shortcuts on the running host's manager.
  static bool load(std::string_view nameOrPath) { return current().loadScene(nameOrPath); }
  static Scene active() { return current().activeScene(); }

  // A name already registered is replaced in place (tests swap scene contents).
  void registerScene(std::string name, std::string path, Builder builder);
  // False, and logged, when no scene has that name or path.
  bool loadScene(std::string_view nameOrPath);
  bool loadScene(int buildIndex);
  Scene activeScene() const { return active_; }
  std::optional<Scene> sceneByName(std::string_view nameOrPath) const;
  std::size_t sceneCount() const { return scenes_.size(); }
  bool loadPending() const { return pending_ >= 0; }

  // End-of-frame stage: performs the requested load, if any.
  void applyPendingLoad(World& world);

  Event<SceneLoaded> sceneLoaded{"sceneLoaded"};

 private:
  struct Entry {
    Scene scene;
    Builder builder;
  };
  std::vector<Entry> scenes_;
  Scene active_;
  int pending_ = -1;
};

}  // namespace orb
