/*
 * Assembles four figures from tinted primitives and hands out one shared model of each. A builder
 * starts an empty MeshBuilder, adds pieces by place, size, colour and sometimes turn, and passes
 * the result through modelparts::finish. Paired limbs come from loops over side -1 and 1, which
 * mirror offset and turn together. Pieces overlap freely and the one reaching furthest out is
 * seen, so offsets of a few centimetres decide what shows.
 */
#include "game/CharacterModels.h"

#include "game/ModelParts.h"

namespace {

using modelparts::capsule;
using modelparts::cone;
using modelparts::cylinder;
using modelparts::frustum;
using modelparts::paint;
using modelparts::sphere;
using orb::Quat;
using orb::Vec3;

// Shared palette: skin and ink colour the heroine and the queen, white those two and the rabbit,
// gold the queen and the rabbit.
const orb::Color kSkin = paint(1.0f, 0.84f, 0.72f);
const orb::Color kWhite = paint(0.98f, 0.97f, 0.94f);
const orb::Color kInk = paint(0.12f, 0.10f, 0.14f);
const orb::Color kGold = paint(1.0f, 0.78f, 0.20f);

// Two dark eyes on a face whose front is `front` along z.
void eyes(orb::MeshBuilder& model, float y, float front, float apart, float size,
          orb::Color colour) {
  // Mirrors one eye across x = 0: the heroine's `apart` of 0.065 puts the centres 0.13 from each
  // other.
  for (const float side : {-1.0f, 1.0f}) {
    model.add(sphere(), {side * apart, y, front}, Vec3::one() * size, colour);
  }
}

Model buildHeroine() {
  const orb::Color dress = paint(0.22f, 0.52f, 0.95f);
  const orb::Color hair = paint(1.0f, 0.82f, 0.32f);
  orb::MeshBuilder m;
  for (const float side : {-1.0f, 1.0f}) {
    m.add(cylinder(), {side * 0.08f, 0.21f, 0}, {0.09f, 0.21f, 0.09f}, kWhite);
    m.add(sphere(), {side * 0.08f, 0.04f, 0.03f}, {0.12f, 0.08f, 0.17f}, kInk);
    // The turn swings the arm's lower end outwards, and the hand below is placed to meet it: 0.2 +
    // 0.17 sin 12° is about 0.235 across, 0.96 - 0.17 cos 12° about 0.79 up. If the arm's size,
    // place or angle changes, the hand must move too.
    m.add(capsule(), {side * 0.2f, 0.96f, 0}, {0.1f, 0.17f, 0.1f}, dress,
          Quat::euler(0, 0, side * 12));
    m.add(sphere(), {side * 0.235f, 0.8f, 0}, Vec3::one() * 0.1f, kSkin);
  }
  m.add(frustum(), {0, 0.65f, 0}, {0.56f, 0.3f, 0.5f}, dress);
  // Smaller than the skirt but shifted forward, so it shows only in front: it reaches z 0.075 +
  // 0.4 / 2 = 0.275 against the skirt's 0.5 / 2 = 0.25.
  m.add(frustum(), {0, 0.64f, 0.075f}, {0.42f, 0.27f, 0.4f}, kWhite);  // the apron
  m.add(capsule(), {0, 1.02f, 0}, {0.3f, 0.14f, 0.26f}, dress);
  m.add(cylinder(), {0, 1.05f, 0.12f}, {0.16f, 0.08f, 0.04f}, kWhite);  // the apron's bib
  m.add(sphere(), {0, 1.3f, 0}, Vec3::one() * 0.34f, kSkin);
  // Wider than the head but set 0.05 back: its front ends at 0.37 / 2 - 0.05 = 0.135, short of the
  // head's 0.17, which leaves the face bare.
  m.add(sphere(), {0, 1.35f, -0.05f}, {0.37f, 0.34f, 0.37f}, hair);
  m.add(capsule(), {0, 1.15f, -0.1f}, {0.3f, 0.14f, 0.14f}, hair);
  // A bow in her dress's blue on top of her hair: two cones pointing at its knot.
  for (const float side : {-1.0f, 1.0f}) {
    m.add(cone(), {side * 0.08f, 1.52f, -0.06f}, {0.1f, 0.06f, 0.08f}, dress,
          Quat::euler(0, 0, side * 90));
  }
  m.add(sphere(), {0, 1.52f, -0.06f}, Vec3::one() * 0.06f, dress);
  eyes(m, 1.32f, 0.155f, 0.065f, 0.05f, kInk);
  return modelparts::finish(m);
}

Model buildQueen() {
  const orb::Color red = paint(0.86f, 0.08f, 0.16f);
  const orb::Color deepRed = paint(0.55f, 0.04f, 0.10f);
  orb::MeshBuilder m;
  m.add(frustum(), {0, 0.5f, 0}, {0.8f, 0.5f, 0.8f}, red);
  m.add(cylinder(), {0, 0.035f, 0}, {0.8f, 0.035f, 0.8f}, deepRed);
  for (const float x : {-0.12f, 0.12f}) {
    modelparts::heart(m, {x, 0.5f, 0.27f}, 0.13f, kWhite);
  }
  // Lower than the white pair and 0.06 further forward, because the skirt widens towards the hem.
  modelparts::heart(m, {0, 0.3f, 0.33f}, 0.15f, kInk);
  m.add(cylinder(), {0, 1.0f, 0}, {0.3f, 0.03f, 0.3f}, kGold);
  m.add(capsule(), {0, 1.15f, 0}, {0.3f, 0.16f, 0.26f}, red);
  for (const float side : {-1.0f, 1.0f}) {
    m.add(capsule(), {side * 0.19f, 1.1f, 0}, {0.1f, 0.18f, 0.1f}, red,
          Quat::euler(0, 0, side * 14));
    m.add(sphere(), {side * 0.23f, 0.93f, 0.02f}, Vec3::one() * 0.1f, kSkin);
  }
  m.add(frustum(), {0, 1.33f, 0}, {0.44f, 0.05f, 0.44f}, kWhite, Quat::euler(180, 0, 0));
  m.add(sphere(), {0, 1.47f, 0}, Vec3::one() * 0.3f, kSkin);
  m.add(sphere(), {0, 1.52f, -0.04f}, {0.32f, 0.26f, 0.32f}, kInk);
  eyes(m, 1.48f, 0.135f, 0.055f, 0.045f, kInk);
  m.add(cylinder(), {0, 1.65f, 0}, {0.22f, 0.045f, 0.22f}, kGold);
  for (int i = 0; i < 5; ++i) {
    // Five points 72 degrees apart on a ring of radius 0.085: the first stands straight ahead at z
    // 0.085, the second at z 0.085 cos 72°, about 0.026.
    const Vec3 out = Quat::euler(0, static_cast<float>(i) * 72, 0) * Vec3{0, 0, 0.085f};
    m.add(cone(), Vec3{0, 1.74f, 0} + out, {0.06f, 0.05f, 0.06f}, kGold);
  }
  m.add(sphere(), {0, 1.66f, 0.11f}, Vec3::one() * 0.05f, deepRed);
  // The sceptre in her right hand (+x, as the camera behind her shows it).
  m.add(cylinder(), {0.3f, 1.0f, 0.06f}, {0.04f, 0.32f, 0.04f}, kGold);
  modelparts::heart(m, {0.3f, 1.38f, 0.06f}, 0.16f, red);
  return modelparts::finish(m);
}

Model buildCat() {
  const orb::Color fur = paint(0.62f, 0.34f, 0.78f);
  const orb::Color pale = paint(0.93f, 0.80f, 0.95f);
  const orb::Color eye = paint(0.75f, 0.95f, 0.30f);
  orb::MeshBuilder m;
  m.add(capsule(), {0, 0.23f, 0}, {0.26f, 0.2f, 0.26f}, fur, Quat::euler(90, 0, 0));
  m.add(sphere(), {0, 0.19f, 0.03f}, {0.2f, 0.16f, 0.34f}, pale);
  for (const float x : {-0.075f, 0.075f}) {
    for (const float z : {-0.11f, 0.11f}) {
      m.add(capsule(), {x, 0.08f, z}, {0.075f, 0.08f, 0.075f}, fur);
    }
  }
  m.add(sphere(), {0, 0.37f, 0.2f}, Vec3::one() * 0.25f, fur);
  m.add(sphere(), {0, 0.33f, 0.3f}, {0.13f, 0.08f, 0.08f}, pale);
  for (const float side : {-1.0f, 1.0f}) {
    // The sign is opposite to that of the heroine's arms, so the tips lean apart instead of
    // together.
    m.add(cone(), {side * 0.065f, 0.5f, 0.19f}, {0.08f, 0.045f, 0.05f}, fur,
          Quat::euler(0, 0, -side * 15));
  }
  eyes(m, 0.4f, 0.315f, 0.052f, 0.045f, eye);
  // Leaning back 25 degrees keeps the tail's root inside the body: its lower end is at about y
  // 0.24, z -0.18.
  m.add(capsule(), {0, 0.38f, -0.24f}, {0.055f, 0.15f, 0.055f}, fur, Quat::euler(-25, 0, 0));
  return modelparts::finish(m);
}

Model buildRabbit() {
  const orb::Color pad = paint(1.0f, 0.70f, 0.22f);
  const orb::Color padInside = paint(1.0f, 0.90f, 0.55f);
  const orb::Color pink = paint(1.0f, 0.55f, 0.66f);
  const orb::Color waistcoat = paint(0.85f, 0.12f, 0.2f);
  orb::MeshBuilder m;
  m.add(cylinder(), {0, 0.04f, 0}, {1.0f, 0.04f, 1.0f}, pad);
  // A little taller than the wider pad, 0.045 against 0.04, so its top face lies above; at equal
  // heights the two faces would coincide and flicker.
  m.add(cylinder(), {0, 0.045f, 0}, {0.8f, 0.045f, 0.8f}, padInside);
  for (const float side : {-1.0f, 1.0f}) {
    m.add(sphere(), {side * 0.1f, 0.13f, 0.05f}, {0.14f, 0.09f, 0.24f}, kWhite);
    m.add(sphere(), {side * 0.2f, 0.45f, 0.06f}, {0.1f, 0.16f, 0.1f}, kWhite);
    m.add(sphere(), {side * 0.075f, 1.01f, -0.02f}, {0.1f, 0.36f, 0.07f}, kWhite,
          Quat::euler(0, 0, -side * 8));
    // Same turn as the white ear, thinner but set forward, so the pink shows only from the front.
    m.add(sphere(), {side * 0.075f, 1.0f, 0.005f}, {0.055f, 0.27f, 0.05f}, pink,
          Quat::euler(0, 0, -side * 8));
  }
  m.add(sphere(), {0, 0.4f, 0}, {0.38f, 0.48f, 0.34f}, kWhite);
  m.add(frustum(), {0, 0.42f, 0.02f}, {0.37f, 0.12f, 0.33f}, waistcoat);
  m.add(sphere(), {0.07f, 0.43f, 0.19f}, {0.09f, 0.09f, 0.04f}, kGold);
  m.add(sphere(), {0, 0.75f, 0.02f}, Vec3::one() * 0.3f, kWhite);
  eyes(m, 0.78f, 0.15f, 0.07f, 0.05f, pink);
  m.add(sphere(), {0, 0.72f, 0.17f}, Vec3::one() * 0.04f, pink);
  return modelparts::finish(m);
}

}  // namespace

// The static is built by the first call, and its reference can be kept: later calls return the
// same object.
const Model& CharacterModels::heroine() {
  static const Model made = buildHeroine();
  return made;
}

const Model& CharacterModels::queen() {
  static const Model made = buildQueen();
  return made;
}

const Model& CharacterModels::cat() {
  static const Model made = buildCat();
  return made;
}

const Model& CharacterModels::rabbit() {
  static const Model made = buildRabbit();
  return made;
}
