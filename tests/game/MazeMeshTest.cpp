// What a built maze shows: every object the player sees has a visible mesh over its collider;
// the warning markers and the Queen's patrol points have none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/MazeBuilder.h"
#include "game/MazeResource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestHost.h"

namespace {

using orb::GameObject;
using orb::PrimitiveShape;
using orb::Vec3;

// Levels are numbered from 1, so the loop below runs up to and including this value. Too high a
// value stops the test at the first level that cannot be instantiated; too low a value leaves the
// last levels unchecked without a failure.
constexpr int kShippedLevels = 36;

enum class Seen { Visible, Invisible, Unknown };

// The name is looked at before the tag, so the floor and the walls need no tag. Markers match by
// prefix, so a numbered name such as "PatrolPoint3" counts, while the item tags must match whole.
// Whatever matches nothing gives Unknown, which the caller turns into a failure, so a new kind of
// maze object has to be listed here.
Seen expectedFor(const GameObject& object) {
  const std::string_view name = object.name();
  const std::string_view tag = object.tag();
  if (name == "Floor" || name == "Wall") {
    return Seen::Visible;
  }
  if (name.starts_with("PatrolPoint") || tag.starts_with("aviso")) {
    return Seen::Invisible;
  }
  for (std::string_view seen :
       {"conejo", "moneda", "cor", "pica", "romb", "treb", "cartaCor", "cartaPica", "cartaRomb",
        "cartaTreb", "peque", "grande", "gato", "reina"}) {
    if (tag == seen) {
      return Seen::Visible;
    }
  }
  return Seen::Unknown;
}

struct Box {
  Vec3 center;
  Vec3 half;
};

// The local box that a mesh or a collider covers, before the object's scale.
Box meshBox(const orb::MeshRenderer& mesh) {
  // Capsule and cylinder meshes are two units tall at size 1 and the other shapes one unit, so for
  // these two the y size is already the half height. A capsule of size {0.6, 0.8, 0.6} gets the
  // half extents {0.3, 0.8, 0.3}.
  const bool tall = mesh.mesh().shape() == PrimitiveShape::Capsule ||
                    mesh.mesh().shape() == PrimitiveShape::Cylinder;
  return {mesh.center(), Vec3::scale(mesh.size(), {0.5f, tall ? 1.0f : 0.5f, 0.5f})};
}

// The kinds are tried in the order box, sphere, capsule and the first one found is used. The
// result is empty when the object has none of them.
std::optional<Box> colliderBox(const GameObject& object) {
  if (const auto* box = object.getComponent<orb::BoxCollider>()) {
    return Box{box->center(), box->size() / 2};
  }
  if (const auto* sphere = object.getComponent<orb::SphereCollider>()) {
    const float r = sphere->radius();
    return Box{sphere->center(), {r, r, r}};
  }
  if (const auto* capsule = object.getComponent<orb::CapsuleCollider>()) {
    const float r = capsule->radius();
    // The height includes the round ends, so half of it reaches from the centre to the tip: radius
    // 0.3 and height 1.6 give {0.3, 0.8, 0.3}. The capsule is taken to stand along y.
    return Box{capsule->center(), {r, capsule->height() / 2, r}};
  }
  return std::nullopt;
}

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

class MazeMeshTest : public ::testing::Test {
 protected:
  // Every item, card and the Queen once, in an open room.
  static MazeInstance buildEverySymbol() {
    const MazeParse parse = MazeFile::parse(
        "+-+-+-+-+-+-+-+\n"
        "|@ R o h s d c|\n"
        "+ + + + + + + +\n"
        "|H S D C v ^ k|\n"
        "+ + + + + + + +\n"
        "|. . . . Q 0 1|\n"
        "+-+-+-+-+-+-+-+\n",
        "meshes.maze");
    EXPECT_TRUE(parse);
    return MazeBuilder(*parse.maze).build("Labyrinth1");
  }

  orb::test::TestHost host;
};

TEST_F(MazeMeshTest, EveryShippedLevelShowsWhatThePlayerMeetsAndHidesItsMarkers) {
  int visible = 0;
  int invisible = 0;
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::optional<MazeInstance> maze = MazeResource::instantiate(level);
    ASSERT_TRUE(maze);
    for (orb::Transform* child : maze->root->transform().children()) {
      const GameObject& object = child->gameObject();
      SCOPED_TRACE(object.name() + " tagged " + object.tag());
      const auto* mesh = object.getComponent<orb::MeshRenderer>();
      switch (expectedFor(object)) {
        case Seen::Visible:
          // Fatal, because the next line goes through the pointer.
          ASSERT_NE(mesh, nullptr);
          EXPECT_TRUE(mesh->participates());
          ++visible;
          break;
        case Seen::Invisible:
          EXPECT_EQ(mesh, nullptr);
          ++invisible;
          break;
        case Seen::Unknown:
          ADD_FAILURE() << "a maze object this test does not know";
      }
    }
    // The finished level is removed and a frame is run before the next one is built, so that mazes
    // do not pile up in one scene.
    orb::destroy(maze->root);
    host.step();
  }
  // Without these two counts the test would pass on mazes whose roots have no children.
  EXPECT_GT(visible, 0);
  EXPECT_GT(invisible, 0) << "the shipped levels have markers and patrol points";
}

TEST_F(MazeMeshTest, EachMeshCoversItsCollider) {
  const MazeInstance maze = buildEverySymbol();
  int checked = 0;
  int walls = 0;
  for (orb::Transform* child : maze.root->transform().children()) {
    const GameObject& object = child->gameObject();
    // Walls are counted before the mesh is looked at. A wall that lost its mesh is then still in
    // `walls` but not in `checked`, and the total at the end does not add up.
    walls += object.name() == "Wall" ? 1 : 0;
    const auto* mesh = object.getComponent<orb::MeshRenderer>();
    if (mesh == nullptr) {
      // Markers and patrol points leave the loop here. An item without a mesh would slip out the
      // same way, and only the final count catches it.
      continue;
    }
    SCOPED_TRACE(object.name());
    const std::optional<Box> collider = colliderBox(object);
    ASSERT_TRUE(collider);
    // Both boxes are in the object's own space, so they can be compared without applying its
    // scale.
    const Box drawn = meshBox(*mesh);
    expectNear(drawn.center, collider->center, "centre");
    EXPECT_NEAR(drawn.half.x, collider->half.x, 1e-5f) << "as wide";
    EXPECT_NEAR(drawn.half.y, collider->half.y, 1e-5f) << "as tall";
    const bool thin = object.compareTag("moneda") || object.compareTag("cor") ||
                      object.compareTag("pica") || object.compareTag("romb") ||
                      object.compareTag("treb");
    // A thin mesh fills its collider in width and height but must be strictly shallower in z; the
    // other objects have to match on all three axes.
    if (thin) {
      EXPECT_LT(drawn.half.z, collider->half.z)
          << "a coin or a suit item is thin, standing on its edge";
    } else {
      EXPECT_NEAR(drawn.half.z, collider->half.z, 1e-5f) << "as deep";
    }
    ++checked;
  }
  // The floor, the walls, and the 14 items, cards and Queen of the rows.
  EXPECT_EQ(checked, 1 + walls + 14);
}

TEST_F(MazeMeshTest, CardsAndSuitItemsWearTheirSuitsPicture) {
  buildEverySymbol();
  // A suit's item and its card share one picture, so four picture names serve eight tags.
  const struct {
    const char* tag;
    const char* picture;
  } table[] = {{"cor", "fig_1"},       {"pica", "fig_2"},     {"romb", "fig_3"},
               {"treb", "fig_4"},      {"cartaCor", "fig_1"}, {"cartaPica", "fig_2"},
               {"cartaRomb", "fig_3"}, {"cartaTreb", "fig_4"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.tag);
    // The lookup goes through the scene, so the maze returned above is not needed. The grid holds
    // each item once, which leaves one object to find for each tag.
    GameObject* object = GameObject::findWithTag(row.tag);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getComponent<orb::MeshRenderer>()->material().texture, row.picture);
  }
}

}  // namespace
