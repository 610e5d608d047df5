#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "game/PlayerInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace {

struct UnlockCase {
  std::string label;
  std::optional<int> nivel;  // none: never stored
  std::optional<int> nivelTotal;
  int unlocked;  // "nivelTotal" once she has started
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
  *out << c.label;
}

// The heroine on her own, without a level run that would unlock the level first, so what she
// unlocks at the start of play is her own reading of the stored level.
class PlayerUnlockTest : public ::testing::TestWithParam<UnlockCase> {
 protected:
  void startHeroine() {
    orb::GameObject* heroine = orb::GameObject::create("Mirela");
    auto* animator = heroine->addComponent<orb::Animator>();
    animator->addState("Idle1", 1, true);
    animator->addState("Correr", 1, true);
    heroine->addComponent<PlayerInteraction>()->mirelAnimation = animator;
    host.step();
  }

  orb::test::TestHost host;
};

TEST_P(PlayerUnlockTest, StartingPlayUnlocksTheLevelToPlay) {
  const UnlockCase& c = GetParam();
  if (c.nivel) {
    host.prefs().setInt("nivel", *c.nivel);
  }
  if (c.nivelTotal) {
    host.prefs().setInt("nivelTotal", *c.nivelTotal);
  }
  startHeroine();
  EXPECT_EQ(host.prefs().getInt("nivelTotal", -1), c.unlocked);
}

const UnlockCase kUnlockCases[] = {
    // A missing level is level 1, as the level run reads it, never a level 0.
    {"NoStoredLevelUnlocksLevelOne", std::nullopt, std::nullopt, 1},
    {"RaisesTheUnlockedLevel", 4, 2, 4},
    {"NeverLowersTheUnlockedLevel", 3, 5, 5},
    {"LevelZeroUnlocksLevelOne", 0, std::nullopt, 1},
};

INSTANTIATE_TEST_SUITE_P(StoredProgress, PlayerUnlockTest, ::testing::ValuesIn(kUnlockCases),
                         [](const auto& info) { return info.param.label; });

}  // namespace
