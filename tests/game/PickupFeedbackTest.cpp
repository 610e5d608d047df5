// The flash a pickup makes: every pickup the heroine takes starts a burst that fades and ends;
// one she cannot take (a potion her size refuses) makes none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/PickupBurst.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/LevelRunFixture.h"

namespace run::test {
namespace {

// Level 1 is a corridor with a coin, a cat token, two shrink potions and a grow potion; level 2
// holds the hearts and spades items. Between them they give the tests every tag they touch.
class PickupFeedbackTest : public LevelRunFixture {
 protected:
  PickupFeedbackTest() {
    writeCatalogue({
        {"\"COINS\"", {30, 60, 90}, corridor("o k v v ^ .")},
        {"\"CARDS\"",
         {30, 60, 90},
         "+-+-+-+-+-+\n"
         "|. @ . . R|\n"
         "+ +-+-+-+ +\n"
         "|h H . s .|\n"
         "+-+-+-+-+-+\n"},
    });
  }

  // Collects the live bursts through a lookup by name that returns one object at a time. Each
  // burst found is renamed so that the next lookup reaches another one; without that the loop
  // would never end. The names are put back so that a later call finds the same bursts again.
  static std::vector<orb::GameObject*> bursts() {
    std::vector<orb::GameObject*> found;
    while (orb::GameObject* burst = orb::GameObject::find("PickupBurst")) {
      found.push_back(burst);
      burst->setName("SeenBurst");
    }
    for (orb::GameObject* burst : found) {
      burst->setName("PickupBurst");
    }
    return found;
  }
};

TEST_F(PickupFeedbackTest, EachPickupStartsABurstWhereItWasThatFadesAndEnds) {
  const struct {
    int level;
    const char* tag;
  } table[] = {{1, "moneda"}, {1, "gato"}, {1, "peque"}, {2, "cor"}, {2, "pica"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.tag);
    play(row.level);
    // Read before the touch, because a pickup that is taken leaves the maze.
    const orb::Vec3 at = required(row.tag).transform().position();
    touch(row.tag);
    std::vector<orb::GameObject*> started = bursts();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_LT(orb::Vec3::distance(started[0]->transform().position(), at + orb::Vec3{0, 0.6f, 0}),
              0.05f);
    const float startAlpha = started[0]->getComponent<orb::MeshRenderer>()->material().color.a;
    // Half the lifetime leaves the burst alive but fainter; the full lifetime added below takes it
    // past its end.
    host.run(PickupBurst::kSeconds / 2);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_LT(started[0]->getComponent<orb::MeshRenderer>()->material().color.a, startAlpha)
        << "it fades";
    host.run(PickupBurst::kSeconds);
    EXPECT_TRUE(bursts().empty()) << "and ends";
  }
}

TEST_F(PickupFeedbackTest, APotionHerSizeRefusesMakesNoBurst) {
  play(1);
  touch("grande");  // she is at her normal size: the grow potion stays
  EXPECT_TRUE(bursts().empty());
  touch("peque");
  EXPECT_EQ(bursts().size(), 1u);
  host.step();
  orb::GameObject* second = nullptr;
  // One of the two shrink potions is gone after the step, so the loop ends on the one that is
  // left.
  for (orb::GameObject* potion : orb::GameObject::findGameObjectsWithTag("peque")) {
    second = potion;
  }
  ASSERT_NE(second, nullptr);
  host.world().deliverTriggerEnter(heroine(), *second);  // already small: it stays
  EXPECT_EQ(bursts().size(), 1u);
}

}  // namespace
}  // namespace run::test
