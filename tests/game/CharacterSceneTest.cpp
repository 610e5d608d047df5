/*
 * Plays a complete level without a window, twice over, and fails if anything logs an error.
 * buildLevel is registered as the "Game" scene, so loading that scene builds the characters, and
 * loading the empty "Menu" scene takes them away again. Both rounds share one stage and host, so
 * whatever the first round leaves behind is still there when the second one starts.
 */
#include <gtest/gtest.h>

#include "game/AgentTypes.h"
#include "game/CameraController.h"
#include "game/NPCFollowing.h"
#include "game/NPCQueen.h"
#include "game/PlayerUserControl.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/render/Camera.h"
#include "tests/game/CharacterStage.h"

namespace {

// A level scene with every character: the heroine with her motor, the Queen, the cat and the
// camera that follows the heroine.
void buildLevel(CharacterStage& stage) {
  stage.box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  stage.wall({-4, 0, 3}, {4, 0, 3});
  // Surfaces are built at once from the boxes that exist, so the floor and wall come first. The
  // radii match the bodies below: 0.3 for the Queen, 0.2 for the cat.
  stage.surface(kQueenAgentType, 0.3f);
  stage.surface(kCatAgentType, 0.2f);
  stage.joystick();

  orb::GameObject* heroine = stage.body("Mirela", "mirela", 0, 5);
  // body() makes a kinematic capsule; the heroine's is switched back so that the physics can move
  // her.
  heroine->getComponent<orb::Rigidbody>()->setKinematic(false);
  heroine->addComponent<orb::ThirdPersonCharacter>();
  heroine->addComponent<PlayerUserControl>();
  orb::GameObject* anchor = stage.marker("PositionPlayer", {0, 0, 4.5f});
  anchor->transform().setParent(&heroine->transform());

  orb::GameObject* queen = stage.body("Queen", "reina", 0, -5);
  auto* queenAgent = queen->addComponent<orb::NavMeshAgent>();
  queenAgent->setAgentTypeId(kQueenAgentType);
  auto* npc = queen->addComponent<NPCQueen>();
  npc->controlPoints = {stage.marker("Point0", {5, 0, -5}), stage.marker("Point1", {-5, 0, -5})};
  // The Queen starts 10 away from the heroine, well outside this distance, so she begins with her
  // control points.
  npc->detectionDistance = 3;

  orb::GameObject* cat = stage.body("Cat", "Untagged", 1, 5, 0.2f, 0.6f);
  auto* catAgent = cat->addComponent<orb::NavMeshAgent>();
  catAgent->setAgentTypeId(kCatAgentType);
  auto* follower = cat->addComponent<NPCFollowing>();
  follower->ThePlayer = heroine;
  follower->PositionPlayer = anchor;
  follower->agent = catAgent;
  follower->character = cat->addComponent<orb::ThirdPersonCharacter>();

  orb::GameObject* camera = stage.marker("Main Camera", {0, 6, 0});
  camera->setTag("MainCamera");
  camera->addComponent<orb::Camera>();
  camera->addComponent<CameraController>()->player = heroine;
}

TEST(CharacterSceneTest, ALevelWithEveryCharacterPlaysUnloadsAndPlaysAgainCleanly) {
  CharacterStage stage;
  stage.host.scenes().registerScene("Game", "Assets/Escenas/Game", [&stage] { buildLevel(stage); });
  stage.host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
  stage.host.prefs().setInt("TimerRunning", 1);
  // Cleared after the setup, so the entries checked at the end come from loading, playing and
  // unloading.
  orb::Log::clear();
  for (int round = 0; round < 2; ++round) {
    stage.host.loadScene("Game");
    stage.host.moveJoystick(0.5f, -0.5f);
    stage.host.run(2);
    stage.host.loadScene("Menu");
    stage.host.run(0.5);
  }
  for (const orb::Log::Entry& entry : orb::Log::entries()) {
    EXPECT_NE(entry.level, orb::Log::Level::Error) << entry.text;
  }
}

}  // namespace
