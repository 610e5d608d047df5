// A card's look follows its state: plain while its suit is unarmed, glowing once armed, falling
// and shrinking once destroyed, and its collider never moves.
#include <gtest/gtest.h>

#include "game/CardLook.h"
#include "game/PlayerInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestHost.h"

namespace {

// The collider and the mesh both start at this size, so a test can tell the mesh shrinking from
// the collider staying as it was.
constexpr orb::Vec3 kCardSize{1.2f, 1.6f, 0.3f};

class CardLookTest : public ::testing::Test {
 protected:
  CardLookTest() {
    orb::GameObject* mirela = orb::GameObject::create("Mirela");
    mirela->setTag("mirela");
    contacts = mirela->addComponent<PlayerInteraction>();
    contacts->setEnabled(false);  // only its flags are read here
    card = orb::GameObject::create("Card");
    card->setTag("cartaCor");
    card->addComponent<orb::BoxCollider>()->setSize(kCardSize);
    mesh = card->addComponent<orb::MeshRenderer>();
    mesh->setSize(kCardSize);
    // Half the height up, 0.8 for a 1.6 card, puts the foot of the mesh at the object's origin.
    mesh->setCenter({0, kCardSize.y / 2, 0});
    animator = card->addComponent<orb::Animator>();
    animator->addState("Idle", 1, true);
    // It does not loop and lasts 1.5 s, which the death test relies on: 0.75 s is its middle and
    // 1.75 s is past its end.
    animator->addState("Muerte", 1.5, false);
    look = card->addComponent<CardLook>();
    look->body = mesh;
    look->animator = animator;
  }

  orb::test::TestHost host;
  PlayerInteraction* contacts = nullptr;
  orb::GameObject* card = nullptr;
  orb::MeshRenderer* mesh = nullptr;
  orb::Animator* animator = nullptr;
  CardLook* look = nullptr;
};

TEST_F(CardLookTest, StaysPlainUntilItsOwnSuitIsArmed) {
  contacts->ItemPica = true;  // another suit
  host.run(0.5);
  EXPECT_EQ(look->look(), CardLook::Look::Unarmed);
  EXPECT_EQ(mesh->material().color, orb::Color::white());
  EXPECT_EQ(mesh->turn(), orb::Quat::identity());
}

TEST_F(CardLookTest, GlowsWhileArmedAndGoesPlainWhenACardOfItsSuitIsGone) {
  contacts->ItemCor = true;
  host.run(0.3);
  EXPECT_EQ(look->look(), CardLook::Look::Armed);
  const orb::Color glow = mesh->material().color;
  EXPECT_LT(glow.b, 1) << "warm: less blue than its picture";
  EXPECT_FLOAT_EQ(glow.r, 1);

  // ItemCor stays true here, so the cleared flag alone is enough to take the glow away.
  contacts->banderaCor = false;  // another hearts card was destroyed: this one cannot be
  host.step();
  EXPECT_EQ(look->look(), CardLook::Look::Unarmed);
  EXPECT_EQ(mesh->material().color, orb::Color::white());
}

TEST_F(CardLookTest, FallsAndShrinksThroughItsDeathWhileItsColliderStays) {
  contacts->ItemCor = true;
  // One frame in the armed look first, so the death starts from a glowing card.
  host.step();
  animator->play("Muerte");
  host.run(0.75);
  EXPECT_EQ(look->look(), CardLook::Look::Destroyed);
  const float halfway = mesh->size().y;
  EXPECT_LT(halfway, kCardSize.y);
  EXPECT_NE(mesh->turn(), orb::Quat::identity());
  host.run(1.0);
  EXPECT_LT(mesh->size().y, halfway) << "smaller still at the end";
  // The centre has to sink as the height shrinks; left at 0.8, the smaller card would float above
  // the ground.
  EXPECT_NEAR(mesh->center().y, mesh->size().y / 2, 1e-5f) << "standing on its foot";
  EXPECT_EQ(card->getComponent<orb::BoxCollider>()->size(), kCardSize);
  // For a living card a cleared ItemCor means Unarmed, so this shows that the destroyed look takes
  // precedence over the pickup flags.
  contacts->ItemCor = false;
  host.step();
  EXPECT_EQ(look->look(), CardLook::Look::Destroyed) << "a destroyed card stays destroyed";
}

}  // namespace
