/*
 * Checks which contact starts the physics world reports to hooks, to whom and how often. A
 * TestHost steps the world by hand, ContactRecorder components note what their objects are told,
 * and the tests compare those notes after moving bodies by transform, velocity or movePosition.
 * Colliders are taken in by a step, so the fixtures step once after building their scene and the
 * tests step again after a change before they look. The first fixture covers triggers, the second
 * a kinematic body against a dynamic one, and the last tests long floor contact and two kinematic
 * bodies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The heroine floating (no gravity) and a coin trigger two metres ahead of her.
class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    heroine = heroineCapsule("Heroine", {0, 0, 0});
    heroine->setUseGravity(false);
    heroineLog = heroine->gameObject().addComponent<ContactRecorder>();
    coin = triggerBox("Coin", {0, 0.6f, 2}, {0.5f, 0.5f, 0.5f});
    coinLog = coin->gameObject().addComponent<ContactRecorder>();
    // Takes both colliders in while they are apart: the capsule ends at z = 0.3 and the coin
    // begins at z = 1.75. The tests therefore start with empty logs.
    host.step();
  }

  // Jumps there without sweeping the space between, then steps so that the new overlap is found
  // and told.
  void placeHeroine(float z) {
    heroine->transform().setPosition({0, 0, z});
    host.step(3);
  }

  // Declared first, so the host exists before the constructor body creates objects in it. The
  // pointers below only refer to those objects; the fixture never deletes them.
  TestHost host;
  Rigidbody* heroine = nullptr;
  ContactRecorder* heroineLog = nullptr;
  BoxCollider* coin = nullptr;
  ContactRecorder* coinLog = nullptr;
};

TEST_F(TriggerTest, EnteringIsToldOnceToBothSidesAndAgainOnlyAfterLeaving) {
  EXPECT_THAT(heroineLog->triggers, IsEmpty());

  placeHeroine(2);
  host.step(20);  // staying inside tells nothing more
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin"));
  EXPECT_THAT(coinLog->triggers, ElementsAre("Heroine"));
  EXPECT_THAT(heroineLog->collisions, IsEmpty()) << "a trigger is never a collision";

  // At z = 5 the capsule is well past the coin's far face at z = 2.25, which ends the overlap. The
  // recorder has no exit hook, so the log must stay as it was.
  placeHeroine(5);
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin"));
  placeHeroine(2);
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin", "Coin"));
  EXPECT_THAT(coinLog->triggers, ElementsAre("Heroine", "Heroine"));
}

TEST_F(TriggerTest, WalkingThroughATriggerIsNotHeldUp) {
  heroine->setVelocity({0, 0, 4});
  // 4 m/s for 1.5 s is 6 m, straight through the coin. A solid box would have stopped her near z =
  // 1.45.
  host.run(1.5);
  EXPECT_NEAR(heroine->transform().position().z, 6, 0.05f);
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin"));
}

TEST_F(TriggerTest, TouchingTheEdgeCounts) {
  // At z = 1.5 the capsule (radius 0.3) reaches 5 cm past the coin's face at z = 1.75.
  placeHeroine(1.5f);
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin"));
}

TEST_F(TriggerTest, AnotherTriggerAtTheSamePlaceIsToldSeparately) {
  // Shares the coin's centre but is larger, and joins the world during the steps of placeHeroine.
  // Both overlaps can start in the same step, so the check accepts either order.
  triggerBox("Marker", {0, 0.6f, 2}, {1, 1, 1});
  placeHeroine(2);
  EXPECT_THAT(heroineLog->triggers, ::testing::UnorderedElementsAre("Coin", "Marker"));
}

TEST_F(TriggerTest, ATriggerReactivatedAroundTheHeroineIsEnteredAgain) {
  placeHeroine(2);
  // The heroine does not move in this test after being placed; only the coin's absence for two
  // steps ends the overlap, so its return counts as a new entry.
  coin->gameObject().setActive(false);
  host.step(2);
  coin->gameObject().setActive(true);
  host.step(2);
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin", "Coin"));
}

TEST_F(TriggerTest, AHookThatDestroysTheTriggerIsSafe) {
  class Collector : public Behaviour {
   protected:
    // Destroys the other object from inside the contact callback, while the world is still telling
    // about that very pair.
    void onTriggerEnter(GameObject& other) override { destroy(&other); }
  };
  heroine->gameObject().addComponent<Collector>();
  placeHeroine(2);
  EXPECT_EQ(GameObject::find("Coin"), nullptr);
  // The log holds copies of names, so it can still be read once the coin is gone. The one object
  // left in the world is the heroine's capsule.
  EXPECT_THAT(heroineLog->triggers, ElementsAre("Coin"));
  EXPECT_EQ(host.physics().objectCount(), 1u);
}

TEST_F(TriggerTest, AKinematicBodyEntersTriggersButTriggersDoNotEnterEachOther) {
  triggerBox("Marker", {0, 0.6f, 2}, {1, 1, 1});  // overlaps the coin
  GameObject* queen = GameObject::create("Queen");
  queen->transform().setPosition({0, 0, 5});
  queen->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
  queen->addComponent<Rigidbody>()->setKinematic(true);
  auto* queenLog = queen->addComponent<ContactRecorder>();
  // Takes the queen in at z = 5, clear of both triggers, so that the move to z = 2 is a real
  // entry.
  host.step();
  queen->transform().setPosition({0, 0, 2});
  host.step(2);
  EXPECT_THAT(queenLog->triggers, ::testing::UnorderedElementsAre("Coin", "Marker"));
  // The marker has overlapped the coin since it joined, yet only the queen appears here: two
  // triggers without a body tell each other nothing.
  EXPECT_THAT(coinLog->triggers, ElementsAre("Queen"));
}

// The heroine standing on the floor and a kinematic body coming at her along -z.
class KinematicCollisionTest : public ::testing::TestWithParam<bool> {
 protected:
  KinematicCollisionTest() {
    floorBox();
    heroine = heroineCapsule("Heroine", {0, 0, 0});
    heroineLog = heroine->gameObject().addComponent<ContactRecorder>();
    GameObject* go = GameObject::create("Queen");
    go->transform().setPosition({0, 0, 3});
    auto* capsule = go->addComponent<CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});
    queen = go->addComponent<Rigidbody>();
    queen->setKinematic(true);
    queenLog = go->addComponent<ContactRecorder>();
    // Lets the heroine settle, so her floor contact has already started before the queen moves.
    // The gap between the capsules is 3 - 0.3 - 0.4 = 2.3 m.
    host.step(5);
  }

  // The queen moves 2 m/s towards the heroine, by her transform or by movePosition.
  void advanceQueen(int frames) {
    for (int i = 0; i < frames; ++i) {
      // One step lasts 0.02 s, so 2 m/s is 0.04 m a step. The next place is worked out from the
      // current transform, so a movePosition must have reached the transform by the end of the
      // step.
      const Vec3 next = queen->transform().position() - Vec3{0, 0, 2 * 0.02f};
      if (GetParam()) {
        queen->movePosition(next);
      } else {
        queen->transform().setPosition(next);
      }
      host.step();
    }
  }

  // The contact between the heroine and the queen in `log`.
  static const Collision& queenContact(const ContactRecorder* log) {
    // Either name is accepted because the heroine's log names the queen and the queen's log names
    // the heroine. The reference points into the log's vector, so it holds only until another
    // collision is recorded.
    for (const Collision& c : log->collisions) {
      if (c.other->name() == "Queen" || c.other->name() == "Heroine") {
        return c;
      }
    }
    throw std::logic_error("no contact between the heroine and the queen");
  }

  TestHost host;
  Rigidbody* heroine = nullptr;
  ContactRecorder* heroineLog = nullptr;
  Rigidbody* queen = nullptr;
  ContactRecorder* queenLog = nullptr;
};

TEST_P(KinematicCollisionTest, AMovingKinematicBodyCollidesWithTheHeroineOnce) {
  advanceQueen(20);  // 0.8 m: 1.5 m still between them
  EXPECT_EQ(heroineLog->collisionsWith("Queen"), 0);

  // After 100 steps in total the queen has gone 4 m, from z = 3 to z = -1. Her front is then at z
  // = -1.4, with the heroine pushed ahead of it.
  advanceQueen(80);  // she pushes the heroine ahead of her
  // Stops the test here if the contact is missing, before queenContact would throw.
  ASSERT_EQ(heroineLog->collisionsWith("Queen"), 1);
  EXPECT_EQ(queenLog->collisionsWith("Heroine"), 1);
  EXPECT_EQ(queenLog->collisionsWith("Floor"), 0) << "a kinematic body does not touch statics";
  EXPECT_EQ(heroineLog->collisionsWith("Floor"), 1) << "pushed along, she stays on the floor";
  EXPECT_LT(heroine->transform().position().z, -1.0f) << "the kinematic body pushes";

  const Collision& hit = queenContact(heroineLog);
  EXPECT_LT(hit.normal.z, -0.9f) << "the normal points towards the heroine";
  // Relative velocity is the receiver's minus the other's: about 0 - (-2) = 2 along z. It must
  // come out so even when the queen is moved by her transform, where no velocity was ever set.
  EXPECT_GT(hit.relativeVelocity.z, 1.5f) << "the heroine against a queen coming at 2 m/s";
  EXPECT_GT(queenContact(queenLog).normal.z, 0.9f);
}

// Runs the test twice: false moves the queen by her transform, true by movePosition.
INSTANTIATE_TEST_SUITE_P(ByTransformOrMovePosition, KinematicCollisionTest,
                         ::testing::Values(false, true));

TEST(CollisionTest, WalkingOnTheFloorIsOneContactFromStartToEnd) {
  TestHost host;
  floorBox();
  Rigidbody* heroine = heroineCapsule("Heroine", {0, 0, -5});
  auto* log = heroine->gameObject().addComponent<ContactRecorder>();
  for (int i = 0; i < 150; ++i) {
    const Vec3 v = heroine->velocity();
    // Keeps the vertical speed that gravity and the floor produced and replaces only the
    // horizontal part. Over 150 steps, 3 s, she goes from z = -5 to about 4, and turns diagonal
    // halfway, ending near x = 4.5, still on the floor.
    heroine->setVelocity({i < 75 ? 0.0f : 3.0f, v.y, 3});
    host.step();
  }
  EXPECT_GT(heroine->transform().position().z, 3.5f);
  EXPECT_NEAR(heroine->transform().position().y, 0, 0.01f);
  EXPECT_EQ(log->collisionsWith("Floor"), 1);
}

TEST(CollisionTest, TwoKinematicBodiesPassThroughEachOther) {
  TestHost host;
  Rigidbody* bodies[2] = {};
  ContactRecorder* log = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* go = GameObject::create(i == 0 ? "Card" : "Queen");
    go->transform().setPosition({0, 0, i * 3.0f});
    go->addComponent<BoxCollider>();
    bodies[i] = go->addComponent<Rigidbody>();
    bodies[i]->setKinematic(true);
    // Overwritten on the second pass, so the log checked below is the queen's.
    log = go->addComponent<ContactRecorder>();
  }
  for (int i = 0; i < 100; ++i) {
    // 100 steps of 0.06 m take the queen from z = 3 to z = -3, right through the card at the
    // origin.
    bodies[1]->transform().translate({0, 0, -0.06f});
    host.step();
  }
  EXPECT_LT(bodies[1]->transform().position().z, -2.5f);
  EXPECT_THAT(log->collisions, IsEmpty());
}

}  // namespace
}  // namespace orb::test
