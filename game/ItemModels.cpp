/*
 * Builds the pickup and effect models by adding scaled, coloured primitives to a mesh builder, one
 * build function per model. Each public accessor keeps its result in a local static, so the first
 * call pays for the build and later calls return the same object.
 */
#include "game/ItemModels.h"

#include "game/ModelParts.h"

namespace {

using modelparts::cone;
using modelparts::cylinder;
using modelparts::paint;
using modelparts::sphere;
using orb::Quat;
using orb::Vec3;

// An even count lets low and high sparkles alternate all the way round the ring.
constexpr int kSparkles = 10;

Model buildCoin() {
  const Quat facingZ = Quat::euler(90, 0, 0);
  orb::MeshBuilder m;
  m.add(cylinder(), {}, {1, 0.06f, 1}, paint(1.0f, 0.72f, 0.12f), facingZ);
  // Narrower but thicker than the first disc (0.08 against 0.06), so it stands out on both faces.
  m.add(cylinder(), {}, {0.7f, 0.08f, 0.7f}, paint(1.0f, 0.88f, 0.35f), facingZ);
  return modelparts::finish(m);
}

Model buildPotion() {
  orb::MeshBuilder m;
  // White leaves the tint to the material; the other parts carry colours of their own, which the
  // material's colour also affects.
  m.add(sphere(), {0, 0.28f, 0}, {0.8f, 0.56f, 0.8f}, orb::Color::white());
  m.add(cylinder(), {0, 0.58f, 0}, {0.22f, 0.1f, 0.22f}, paint(0.92f, 0.95f, 1.0f));
  m.add(cylinder(), {0, 0.73f, 0}, {0.27f, 0.07f, 0.27f}, paint(0.62f, 0.42f, 0.25f));
  // A shine on the glass, towards the follow camera.
  m.add(sphere(), {-0.16f, 0.38f, -0.3f}, {0.12f, 0.16f, 0.06f}, paint(1.0f, 1.0f, 1.0f));
  return modelparts::finish(m);
}

Model buildCatToken() {
  const orb::Color fur = paint(0.62f, 0.34f, 0.78f);
  orb::MeshBuilder m;
  m.add(sphere(), {0, 0.3f, 0}, {0.8f, 0.6f, 0.7f}, fur);
  m.add(sphere(), {0, 0.22f, 0.28f}, {0.4f, 0.24f, 0.2f}, paint(0.93f, 0.80f, 0.95f));
  // One pass per side: the sign mirrors both the offset and the tilt, so the cones lean apart.
  for (const float side : {-1.0f, 1.0f}) {
    m.add(cone(), {side * 0.22f, 0.7f, 0}, {0.26f, 0.1f, 0.16f}, fur,
          Quat::euler(0, 0, -side * 15));
    m.add(sphere(), {side * 0.15f, 0.38f, 0.3f}, Vec3::one() * 0.12f, paint(0.75f, 0.95f, 0.3f));
  }
  return modelparts::finish(m);
}

Model buildAlert() {
  const orb::Color yellow = paint(1.0f, 0.88f, 0.15f);
  const orb::Color edge = paint(1.0f, 0.45f, 0.05f);
  orb::MeshBuilder m;
  // A bar that narrows downwards (a cone upside down, cut short by the dot below it).
  m.add(cone(), {0, 0.5f, 0}, {0.26f, 0.3f, 0.14f}, yellow, Quat::euler(180, 0, 0));
  // Wider than the yellow cone (0.32 against 0.26) but thinner in depth (0.1 against 0.14), so
  // from the front it shows as a rim around the yellow instead of covering it.
  m.add(cone(), {0, 0.5f, 0}, {0.32f, 0.33f, 0.1f}, edge, Quat::euler(180, 0, 0));
  m.add(sphere(), {0, 0.08f, 0}, {0.16f, 0.16f, 0.14f}, yellow);
  return modelparts::finish(m);
}

Model buildSparkles() {
  orb::MeshBuilder m;
  for (int i = 0; i < kSparkles; ++i) {
    // Ten sparkles stand 36 degrees apart, so number 3 sits at 108 degrees.
    const float turn = 360.0f * static_cast<float>(i) / kSparkles;
    // Turns a point 0.5 from the centre about y; odd numbers are raised by 0.15.
    const Vec3 at = Quat::euler(0, turn, 0) * Vec3{0, (i % 2) * 0.15f, 0.5f};
    // Diamonds: a cone on a cone, point up and point down.
    m.add(cone(), at + Vec3{0, 0.06f, 0}, {0.12f, 0.06f, 0.12f}, orb::Color::white());
    m.add(cone(), at - Vec3{0, 0.06f, 0}, {0.12f, 0.06f, 0.12f}, orb::Color::white(),
          Quat::euler(180, 0, 0));
  }
  return modelparts::finish(m);
}

}  // namespace

const Model& ItemModels::coin() {
  // The returned reference stays valid for later callers because the static is never rebuilt; the
  // accessors below work the same way.
  static const Model made = buildCoin();
  return made;
}

const Model& ItemModels::potion() {
  static const Model made = buildPotion();
  return made;
}

const Model& ItemModels::catToken() {
  static const Model made = buildCatToken();
  return made;
}

const Model& ItemModels::alert() {
  static const Model made = buildAlert();
  return made;
}

const Model& ItemModels::sparkles() {
  static const Model made = buildSparkles();
  return made;
}
