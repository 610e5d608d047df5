/*
 * Tests three camera rigs on plain objects in a headless host: one that keeps its starting offset
 * from the heroine, one that frames a character at set distances with a close zoom, and one that
 * picks a fixed framing by level. Each test places its objects and sets the rig's fields before
 * the first step, since the rigs take their starting state then, and compares positions after
 * later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CameraController.h"
#include "game/CameraMapPosition.h"
#include "game/CameraMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "tests/support/TestHost.h"

namespace {

using orb::Vec3;

// Compares each axis with a small tolerance, since the positions are sums of floats.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

orb::GameObject* objectAt(const std::string& name, Vec3 at) {
  orb::GameObject* object = orb::GameObject::create(name);
  object->transform().setPosition(at);
  return object;
}

// Walks its object a fixed step every frame, in the per-frame hook.
class Walker : public orb::Behaviour {
 public:
  Vec3 stepPerFrame{0.5f, 0, 0.25f};

 protected:
  void update() override { transform().translate(stepPerFrame); }
};

TEST(CameraControllerTest, KeepsTheOffsetTheSceneGaveItWhereverTheHeroineGoes) {
  orb::test::TestHost host;
  orb::GameObject* heroine = objectAt("Mirela", {1, 0, 1});
  orb::GameObject* camera = objectAt("Camera", {1, 5, -4});
  auto* rig = camera->addComponent<CameraController>();
  rig->player = heroine;
  // Walks her in the per-frame step; the rig follows in its late step of the same frame.
  heroine->addComponent<Walker>();
  host.step();
  // The camera at {1, 5, -4} minus the heroine at {1, 0, 1}. The offset must be taken before her
  // first walk: measured after it, it would be {-0.5, 5, -5.25}.
  expectNear(rig->offset, {0, 5, -5});
  host.step(10);
  // A rig that moved before her in the frame would trail by one step of {0.5, 0, 0.25} and fail
  // here.
  expectNear(camera->transform().position(), heroine->transform().position() + Vec3{0, 5, -5});
  heroine->transform().setPosition({-7, 2, 3});
  host.step();
  expectNear(camera->transform().position(), heroine->transform().position() + Vec3{0, 5, -5});
}

TEST(CameraMovementTest, FramesFromAboveAndBehindAndZoomsToTheCloseFraming) {
  orb::test::TestHost host;
  orb::GameObject* cat = objectAt("Cat", {2, 1, 3});
  orb::GameObject* camera = objectAt("Camera", {0, 0, 0});
  const orb::Quat turned = orb::Quat::euler(35, 10, 0);
  camera->transform().setRotation(turned);
  auto* rig = camera->addComponent<CameraMovement>();
  rig->personaje = cat;
  rig->distanceY = 6;
  rig->distanceZ = 4;
  host.step();
  EXPECT_TRUE(rig->normal);
  // From the cat at {2, 1, 3}: 6 up gives y = 7 and 4 back gives z = -1.
  expectNear(camera->transform().position(), {2, 7, -1});

  rig->ZoomIn();
  cat->transform().setPosition({-1, 0, 0});
  host.step();
  expectNear(camera->transform().position(), {-1, 0.5f, -0.5f});
  // The close framing does not use the distances, so this changes nothing until `ZoomOut`, after
  // which the camera sits at y = 20.
  rig->distanceY = 20;
  host.step();
  expectNear(camera->transform().position(), {-1, 0.5f, -0.5f});

  rig->ZoomOut();
  host.step();
  expectNear(camera->transform().position(), {-1, 20, -4});
  // The rig moves the camera but leaves its rotation exactly as it was set.
  EXPECT_EQ(camera->transform().rotation(), turned);
}

// The map camera with a marker per framing; "nivel" is stored before the scene starts.
class CameraMapPositionTest : public ::testing::Test {
 protected:
  struct Range {
    int start, end;
    float size;
    Vec3 marker;
  };

  // A level of 0 stores nothing, which stands for a player without a saved level. Everything is
  // set up before the step, in which the rig reads the level and applies a framing.
  void start(std::vector<Range> ranges, int level) {
    if (level > 0) {
      host.prefs().setInt("nivel", level);
    }
    orb::GameObject* object = objectAt("MapCamera", kUnframed);
    camera = object->addComponent<orb::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(kUnframedSize);
    rig = object->addComponent<CameraMapPosition>();
    for (const Range& range : ranges) {
      rig->levelRangeCamPositions.push_back(
          {range.start, range.end, range.size, objectAt("Marker", range.marker)});
    }
    host.step();
  }

  // Differs from every marker and size in the cases, so a camera left alone can be told from a
  // framed one.
  static constexpr Vec3 kUnframed{0, 50, 0};
  static constexpr float kUnframedSize = 3;

  orb::test::TestHost host;
  orb::Camera* camera = nullptr;
  CameraMapPosition* rig = nullptr;
};

TEST_F(CameraMapPositionTest, TakesTheFirstEntryWhoseRangeHoldsTheLevel) {
  // Both ranges name level 6, but the end is exclusive, so 6 belongs to the second one and 11 to
  // neither.
  const std::vector<Range> consecutive{{1, 6, 10, {5, 30, 5}}, {6, 11, 14, {7, 40, 7}}};
  const std::vector<Range> overlapping{{1, 20, 10, {5, 30, 5}}, {5, 10, 14, {7, 40, 7}}};
  struct Case {
    const char* what;
    const std::vector<Range>* ranges;
    int level;
    float size;
    Vec3 position;
  };
  const Case cases[] = {
      {"level 5, end exclusive", &consecutive, 5, 10, {5, 30, 5}},
      {"level 6, next range", &consecutive, 6, 14, {7, 40, 7}},
      {"level 10", &consecutive, 10, 14, {7, 40, 7}},
      {"nothing stored is level 1", &consecutive, 0, 10, {5, 30, 5}},
      {"overlap: first in the list wins", &overlapping, 7, 10, {5, 30, 5}},
      {"no range holds it", &consecutive, 11, kUnframedSize, kUnframed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(*c.ranges, c.level);
    EXPECT_EQ(camera->orthographicSize(), c.size);
    expectNear(rig->transform().position(), c.position);
    host.world().destroyAll();
    // Without this the "nothing stored" case would still find the 10 of the case before it and
    // take the second range.
    host.prefs().deleteAll();
  }
}

TEST_F(CameraMapPositionTest, AnEmptyListIsLoggedAndLeavesTheFraming) {
  start({}, 3);
  EXPECT_TRUE(orb::Log::contains("CameraMapPosition: no level ranges"));
  EXPECT_EQ(camera->orthographicSize(), kUnframedSize);
  expectNear(rig->transform().position(), kUnframed);
}

}  // namespace
