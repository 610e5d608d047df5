/*
 * Keeps the list of scenes and carries out loads in two steps. `loadScene` just records a build
 * index in `pending_`; `applyPendingLoad` later clears out the old scene, runs the new builder and
 * raises `sceneLoaded`.
 */
#include "platform/core/SceneManager.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace orb {
namespace {
SceneManager* gScenes = nullptr;
}

SceneManager::SceneManager() {
  gScenes = this;
}

SceneManager::~SceneManager() {
  if (gScenes == this) {
    gScenes = nullptr;
  }
}

SceneManager& SceneManager::current() {
  assert(gScenes != nullptr && "SceneManager::current() called with no host running");
  return *gScenes;
}

void SceneManager::registerScene(std::string name, std::string path, Builder builder) {
  // Replacing in place keeps the build index, so a load already requested by index stays valid.
  for (Entry& e : scenes_) {
    if (e.scene.name == name) {
      e.scene.path = std::move(path);
      e.builder = std::move(builder);
      return;
    }
  }
  // The index equals the entry's position in `scenes_`, which lets `pending_` be used directly as
  // a subscript.
  const int index = static_cast<int>(scenes_.size());
  scenes_.push_back({{std::move(name), std::move(path), index}, std::move(builder)});
}

std::optional<Scene> SceneManager::sceneByName(std::string_view nameOrPath) const {
  for (const Entry& e : scenes_) {
    if (e.scene.name == nameOrPath || e.scene.path == nameOrPath) {
      return e.scene;
    }
  }
  return std::nullopt;
}

bool SceneManager::loadScene(std::string_view nameOrPath) {
  if (auto scene = sceneByName(nameOrPath)) {
    // A second request in the same frame overwrites the first, so the last one wins.
    pending_ = scene->buildIndex;
    return true;
  }
  Log::error("SceneManager: no scene named '" + std::string(nameOrPath) + "' is in the build");
  return false;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::error("SceneManager: no scene has build index " + std::to_string(buildIndex));
    return false;
  }
  pending_ = buildIndex;
  return true;
}

void SceneManager::applyPendingLoad(World& world) {
  if (pending_ < 0) {
    return;
  }
  // Copied because the builder may register scenes, which can reallocate `scenes_`.
  const Entry entry = scenes_[static_cast<std::size_t>(pending_)];
  // Cleared before the builder runs, so a load requested by the builder is kept for the next
  // frame.
  pending_ = -1;
  world.destroySceneObjects();
  world.compact();
  active_ = entry.scene;
  if (entry.builder) {
    try {
      entry.builder();
    } catch (const std::exception& e) {
      Log::error("Exception while building scene '" + active_.name + "': " + e.what());
    }
  }
  // Raised even when the builder threw, since the new scene is already the active one.
  sceneLoaded.raise(nullptr, SceneLoaded{active_});
}

}  // namespace orb
