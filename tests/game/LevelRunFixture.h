#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/PlayerInteraction.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/EventRecord.h"
#include "scenes/GameScene.h"
#include "scenes/SoundObjects.h"
#include "shell/SoundManager.h"
#include "tests/game/RunAssets.h"
#include "tests/support/TestHost.h"
#include "ui/RateUsController.h"

namespace run::test {

// One level of a test catalogue: its goals, star times and maze text.
struct TestLevel {
  std::string types;  // the JSON list of goals, as "\"COINS\", \"CARDS\""
  TimeStars times{30, 60, 90};
  std::string maze;
};

// A corridor from the heroine's start to the rabbit, with `cells` in between ("o o v").
inline std::string corridor(const std::string& cells) {
  const std::string row = "|. @ " + cells + " R|";
  std::string border = "+";
  for (std::size_t i = 1; i + 1 < row.size(); i += 2) {
    border += "-+";
  }
  return border + "\n" + row + "\n" + border + "\n";
}

// The game scene over a private assets folder holding a test catalogue and its mazes, with a
// "Menu" and a "Splash" to leave to, the sound manager and the rate-us holder, as the first
// scenes of the game would leave them.
class LevelRunFixture : public ::testing::Test {
 protected:
  LevelRunFixture() {
    host.scenes().registerScene("Splash", "Assets/Escenas/Splash", [] {});
    host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host.scenes().registerScene("Game", "Assets/Escenas/Game", buildGameScene);
    makeSoundManager();
    makeRateUs();
  }

  // Levels 1 to levels.size(); a level with an empty maze gets no maze file.
  void writeCatalogue(const std::vector<TestLevel>& levels) const {
    std::string json = "{\"levels\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const TestLevel& level = levels[i];
      json += (i > 0 ? ", " : "") + std::string("{\"types\": [") + level.types +
              "], \"timeForStars\": {\"Star1\": " + std::to_string(level.times.Star1) +
              ", \"Star2\": " + std::to_string(level.times.Star2) +
              ", \"Star3\": " + std::to_string(level.times.Star3) + "}}";
      if (!level.maze.empty()) {
        assets.writeFile("Prefabs/Levels/Labyrinth" + std::to_string(i + 1) + ".maze", level.maze);
      }
    }
    assets.writeFile(kLevelCatalogueAsset, json + "]}");
  }

  // Stores the level to play, loads the game scene and runs its first frame.
  GameController& play(int level) {
    host.prefs().setInt("nivel", level);
    host.loadScene("Game");
    host.step();
    return controller();
  }

  GameController& controller() const {
    orb::GameObject* object = orb::GameObject::find("GameController");
    if (object == nullptr || object->getComponent<GameController>() == nullptr) {
      throw std::runtime_error("no level run in the scene");
    }
    return *object->getComponent<GameController>();
  }
  orb::GameObject& heroine() const { return *controller().Player; }
  PlayerInteraction& contacts() const { return *heroine().getComponent<PlayerInteraction>(); }

  // The heroine walks into the first active object tagged `tag` (a trigger), or bumps into it.
  void touch(const std::string& tag) { host.world().deliverTriggerEnter(heroine(), required(tag)); }
  void bump(const std::string& tag) { bump(required(tag)); }
  void bump(orb::GameObject& body) {
    orb::Collision collision;
    collision.other = &body;
    host.world().deliverCollisionEnter(heroine(), collision);
  }
  static orb::GameObject& required(const std::string& tag) {
    orb::GameObject* found = orb::GameObject::findWithTag(tag);
    if (found == nullptr) {
      throw std::runtime_error("nothing is tagged " + tag);
    }
    return *found;
  }

  // Effects played since the last call, by clip name.
  std::vector<std::string> newSounds() {
    const std::vector<std::string>& all = effects->history();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(soundsSeen_),
                                   all.end());
    soundsSeen_ = all.size();
    return fresh;
  }

  // The social SDK's event names, oldest first.
  std::vector<std::string> events() {
    std::vector<std::string> names;
    for (const orb::EventRecord& record : host.social().events()) {
      names.push_back(record.name);
    }
    return names;
  }

  // What a restarted app would read.
  int flushed(const std::string& key) const { return host.reopenPrefs()->getInt(key, -1); }

  std::string activeScene() { return host.scenes().activeScene().name; }

  orb::test::TestHost host;
  RunAssets assets;
  orb::Ref<orb::AudioSource> effects;
  orb::Ref<orb::GameObject> ratingPanel;

 private:
  // The project's clips, placed by the intro scene's own builder.
  void makeSoundManager() {
    const std::filesystem::path projectAssets = ORB_ASSETS_DIR;
    for (const auto& clip : std::filesystem::directory_iterator(projectAssets / "Sounds")) {
      assets.copyFrom(projectAssets, "Sounds/" + clip.path().filename().string());
    }
    buildSoundObjects();
    effects = SoundManager::Instance->audioSource;
  }

  void makeRateUs() {
    orb::GameObject* holder =
        orb::GameObject::create("RateUsController", orb::Activation::Inactive);
    ratingPanel =
        orb::GameObject::create("RateUsPanel", orb::Activation::Inactive, &holder->transform());
    holder->addComponent<RateUsController>()->rateUsPanel = ratingPanel;
    holder->setActive(true);
  }

  std::size_t soundsSeen_ = 0;
};

}  // namespace run::test
