/*
 * Builds game objects from maze texts and checks them in a running physics world. Each test parses
 * a text with mazeOf and hands the result to MazeBuilder, then finds the objects by tag or probes
 * the walls with rays, a walking body or a navigation agent. The maze's own centre and cellAt give
 * the expected places, so objects and grid are held to one coordinate system. The world has to be
 * stepped after a build before rays and bodies can meet the new colliders.
 */
#include "game/MazeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/AgentTypes.h"
#include "game/MazeMetrics.h"
#include "game/NPCQueen.h"
#include "game/RotacionPocion.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestHost.h"

namespace {

using orb::GameObject;
using orb::Vec3;

// A text that does not parse records a failure with the parser's message and yields an empty maze,
// so the calling test goes on without touching a missing value.
MazeFile mazeOf(const std::string& text) {
  MazeParse parse = MazeFile::parse(text, "builder.maze");
  EXPECT_TRUE(parse) << (parse.error ? parse.error->text() : "");
  return parse ? *parse.maze : MazeFile{};
}

// Every cell symbol once, in an open room.
const char* const kEverySymbol =
    "detectionDistance = 5.5\n"
    "aleatoryMode = 1\n"
    "queenSpeed = 1.5\n"
    "+-+-+-+-+-+-+-+\n"
    "|@ R o h s d c|\n"
    "+ + + + + + + +\n"
    "|H S D C v ^ k|\n"
    "+ + + + + + + +\n"
    "|! q r p Q 0 1|\n"
    "+-+-+-+-+-+-+-+\n";

enum class Shape { Box, Sphere, Capsule };

// One row of the symbol table: the tag to search for, the cell as column then row, and the
// collider the object must carry.
struct Expected {
  std::string tag;
  MazeCell cell;
  Shape shape;
  bool trigger;
};

// Owns the host whose world the mazes are built in, fresh for each test.
class MazeBuilderTest : public ::testing::Test {
 protected:
  // Tests that need the state before the first frame call MazeBuilder themselves instead.
  MazeInstance build(const MazeFile& maze, const std::string& name = "Labyrinth1") {
    MazeInstance instance = MazeBuilder(maze).build(name);
    host.step();  // the physics world takes the new colliders in
    return instance;
  }

  orb::test::TestHost host;
};

TEST_F(MazeBuilderTest, EverySymbolBuildsOneObjectWithItsTagAndCollider) {
  const MazeFile maze = mazeOf(kEverySymbol);
  const MazeInstance instance = build(maze);
  // Eighteen of the 21 cells are listed. The other three are the heroine's start and patrol points
  // 0 and 1, which are checked through the start position and the Queen's list.
  const Expected table[] = {
      {"conejo", {1, 0}, Shape::Box, true},           {"moneda", {2, 0}, Shape::Sphere, true},
      {"cor", {3, 0}, Shape::Sphere, true},           {"pica", {4, 0}, Shape::Sphere, true},
      {"romb", {5, 0}, Shape::Sphere, true},          {"treb", {6, 0}, Shape::Sphere, true},
      {"cartaCor", {0, 1}, Shape::Box, false},        {"cartaPica", {1, 1}, Shape::Box, false},
      {"cartaRomb", {2, 1}, Shape::Box, false},       {"cartaTreb", {3, 1}, Shape::Box, false},
      {"peque", {4, 1}, Shape::Sphere, true},         {"grande", {5, 1}, Shape::Sphere, true},
      {"gato", {6, 1}, Shape::Sphere, true},          {"avisocartas", {0, 2}, Shape::Box, true},
      {"avisoreina", {1, 2}, Shape::Box, true},       {"avisoconejo", {2, 2}, Shape::Box, true},
      {"avisograndepeque", {3, 2}, Shape::Box, true}, {"reina", {4, 2}, Shape::Capsule, false},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.tag);
    const std::vector<GameObject*> found = GameObject::findGameObjectsWithTag(e.tag);
    // Asserted, because front() below needs an entry; a count above one would mean that a symbol
    // was built twice.
    ASSERT_EQ(found.size(), 1u);
    GameObject& object = *found.front();
    EXPECT_TRUE(object.transform().isChildOf(instance.root->transform()));
    const Vec3 at = object.transform().position();
    // Maps the position back to a cell, which proves column and row together.
    EXPECT_EQ(maze.cellAt(at), e.cell);
    EXPECT_FLOAT_EQ(at.y, 0) << "stands on the floor";
    // Stays null when the object lacks the expected shape, and the assertion after the switch then
    // stops the test.
    orb::Collider* collider = nullptr;
    switch (e.shape) {
      case Shape::Box:
        collider = object.getComponent<orb::BoxCollider>();
        break;
      case Shape::Sphere:
        collider = object.getComponent<orb::SphereCollider>();
        break;
      case Shape::Capsule:
        collider = object.getComponent<orb::CapsuleCollider>();
        break;
    }
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger(), e.trigger);
    // The collider must span the height of 0.5 m: its bottom below that and its top above. A
    // pickup floating higher would be out of reach for the heroine at her small size.
    const orb::Collider::Bounds bounds = collider->bounds();
    EXPECT_LT(bounds.center.y - bounds.extents.y, 0.5f) << "the small heroine reaches it";
    EXPECT_GT(bounds.center.y + bounds.extents.y, 0.5f);
  }
}

// Cards are solid rather than triggers, so the body must be kinematic to keep pushes and gravity
// from moving them. The state Muerte has to exist before anything can play it, and Idle is the one
// running after the first frame.
TEST_F(MazeBuilderTest, CardsAreKinematicBodiesWithAnIdleAndADeathAnimation) {
  build(mazeOf(kEverySymbol));
  for (const char* tag : {"cartaCor", "cartaPica", "cartaRomb", "cartaTreb"}) {
    SCOPED_TRACE(tag);
    GameObject* card = GameObject::findWithTag(tag);
    ASSERT_NE(card, nullptr);
    auto* body = card->getComponent<orb::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    auto* animator = card->getComponent<orb::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->hasState("Muerte"));
    EXPECT_TRUE(animator->currentState().isName("Idle"));
  }
}

TEST_F(MazeBuilderTest, PotionsSpinAboutTheirUprightAxis) {
  build(mazeOf(kEverySymbol));
  for (const char* tag : {"peque", "grande"}) {
    SCOPED_TRACE(tag);
    auto* spin = GameObject::findWithTag(tag)->getComponent<RotacionPocion>();
    ASSERT_NE(spin, nullptr);
    // With z off, the potion turns about its upright axis.
    EXPECT_FALSE(spin->z);
    EXPECT_GT(spin->speed, 0);
  }
  GameObject* potion = GameObject::findWithTag("peque");
  // A trigger centred off the turning axis would circle around it, so comparing its centre before
  // and after 20 steps shows that it sits on the axis.
  const Vec3 before = potion->getComponent<orb::SphereCollider>()->bounds().center;
  host.step(20);
  const Vec3 after = potion->getComponent<orb::SphereCollider>()->bounds().center;
  EXPECT_NEAR(Vec3::distance(before, after), 0, 1e-4f) << "the trigger stays where it was";
}

// The header values differ from the parser's defaults of 1, off and 2, so a value that got lost on
// the way to the Queen would show.
TEST_F(MazeBuilderTest, TheHeaderValuesAndPatrolPointsReachTheQueen) {
  const MazeFile maze = mazeOf(kEverySymbol);
  MazeBuilder(maze).build("Labyrinth1");  // no frame yet: the Queen stops her agent in the first
  GameObject* queen = GameObject::findWithTag("reina");
  ASSERT_NE(queen, nullptr);
  auto* npc = queen->getComponent<NPCQueen>();
  ASSERT_NE(npc, nullptr);
  EXPECT_FLOAT_EQ(npc->detectionDistance, 5.5f);
  EXPECT_TRUE(npc->aleatoryMode);
  ASSERT_EQ(npc->controlPoints.size(), 2u);
  // Patrol points are kept in the order of their digits: 0 is in column 5 and 1 in column 6 of the
  // bottom row.
  EXPECT_EQ(npc->controlPoints[0]->transform().position(), maze.centre({5, 2}));
  EXPECT_EQ(npc->controlPoints[1]->transform().position(), maze.centre({6, 2}));
  auto* agent = queen->getComponent<orb::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  // The Queen's own reference must be the agent on the same object, since that is the one whose
  // type and speed are checked next.
  EXPECT_EQ(npc->agent.get(), agent);
  EXPECT_EQ(agent->agentTypeId(), kQueenAgentType);
  EXPECT_FLOAT_EQ(agent->speed(), 1.5f) << "her first leg's speed";
  auto* body = queen->getComponent<orb::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
}

// The root takes the name passed to build, not the source name given to the parser. The two starts
// are positions in the world, not cells.
TEST_F(MazeBuilderTest, TheRootIsNamedForTheLevelAndTheStartsAreCellCentres) {
  const MazeFile maze = mazeOf(kEverySymbol);
  const MazeInstance instance = build(maze, "Labyrinth7");
  EXPECT_EQ(instance.root->name(), "Labyrinth7");
  EXPECT_EQ(GameObject::find("Labyrinth7"), instance.root);
  EXPECT_EQ(instance.playerStart, maze.centre(maze.start()));
  EXPECT_EQ(instance.catStart, maze.centre(maze.catStart()));
}

// A wall on every side but one open, one narrow: the rays test where the solid parts are.
const char* const kWalls =
    "+-+-+-+\n"
    "|@ R: |\n"
    "+-+-+-+\n";

// Casts rays from the centres of the first two cells and compares the distance to the first solid
// face.
TEST_F(MazeBuilderTest, WallsStandOnTheCellBordersWithAGapAtANarrowPassage) {
  const MazeFile maze = mazeOf(kWalls);
  build(maze);
  // Raised by 1 m, so that the level rays clear the floor and the downward ray measures exactly 1.
  const Vec3 start = maze.centre({0, 0}) + Vec3{0, 1, 0};
  const Vec3 middle = maze.centre({1, 0}) + Vec3{0, 1, 0};
  // Walls are centred on the cell border, so the near face is half a cell less half a wall away
  // from a cell's centre.
  const float toWall = maze::kCellSize / 2 - maze::kWallThickness / 2;
  struct Ray {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float expected;  // distance to the first hit; 0: no hit within two cells
  };
  // Two rays expect the same distance for different reasons. The one shifted by 0.4 m misses the
  // gap, crosses the open side and stops at the narrow passage's wall, one cell plus toWall away.
  // The centred one starts a cell further east, goes through the gap and stops at the outer wall.
  const Ray rays[] = {
      {"north wall", start, {0, 0, 1}, toWall},
      {"south wall", start, {0, 0, -1}, toWall},
      {"west outer wall", start, {-1, 0, 0}, toWall},
      {"open side, then the narrow passage's wall beside its gap",
       start + Vec3{0, 0, 0.4f},
       {1, 0, 0},
       maze::kCellSize + toWall},
      {"through the narrow gap to the east outer wall",
       middle,
       {1, 0, 0},
       maze::kCellSize + toWall},
      {"floor", start, {0, -1, 0}, 1},
  };
  for (const Ray& r : rays) {
    SCOPED_TRACE(r.what);
    orb::RaycastHit hit;
    ASSERT_TRUE(orb::Physics::raycast(r.origin, r.direction, hit, 10));
    EXPECT_NEAR(hit.distance, r.expected, 1e-3f);
  }
  // Looks at each static collider, so a wall part hanging in the air is found even where no ray
  // passes.
  for (const orb::Collider::Bounds& b : orb::Physics::staticBounds()) {
    EXPECT_LE(b.center.y - b.extents.y, 0.0f + 1e-4f) << "walls stand on the floor";
  }
}

// Walks a body with the heroine's capsule towards a point each physics step, as her motor does.
class Walker : public orb::Behaviour {
 public:
  // A point in the world; its height is ignored.
  Vec3 target;

 protected:
  // Steers on the flat only, because a difference in height would tilt the direction and shorten
  // the step. Within 5 cm of the target it passes a zero move, which also avoids normalising a
  // vector of almost no length.
  void fixedUpdate() override {
    Vec3 to = target - transform().position();
    to.y = 0;
    getComponent<orb::ThirdPersonCharacter>()->move(to.length() > 0.05f ? to.normalized() : Vec3{},
                                                    false, false);
  }
};

// Radius and height are set at normal size and the transform's scale resizes them. The capsule's
// centre is half its height up, which puts her feet at the given position for either scale.
GameObject* heroine(Vec3 at, float scale) {
  GameObject* mirela = GameObject::create("Mirela");
  mirela->transform().setPosition(at);
  mirela->transform().setLocalScale(Vec3::one() * scale);
  mirela->addComponent<orb::Rigidbody>();
  auto* capsule = mirela->addComponent<orb::CapsuleCollider>();
  capsule->setRadius(maze::kHeroineRadius);
  capsule->setHeight(maze::kHeroineHeight);
  capsule->setCenter({0, maze::kHeroineHeight / 2, 0});
  mirela->addComponent<orb::ThirdPersonCharacter>();
  return mirela;
}

// Both sizes start in the middle cell and walk towards the last one, 2 m away, for 2 s. The small
// one must arrive and the large one must still be in the middle cell.
TEST_F(MazeBuilderTest, OnlyTheSmallHeroineSlipsThroughANarrowPassage) {
  const MazeFile maze = mazeOf(kWalls);
  build(maze);
  for (float scale : {0.5f, 1.4f}) {
    SCOPED_TRACE(scale);
    GameObject* mirela = heroine(maze.centre({1, 0}), scale);
    mirela->addComponent<Walker>()->target = maze.centre({2, 0});
    host.run(2.0);
    const MazeCell reached = maze.cellAt(mirela->transform().position());
    EXPECT_EQ(reached, (scale < 1 ? MazeCell{2, 0} : MazeCell{1, 0}));
    // The step lets the removal take effect before the next heroine is placed in the same cell.
    orb::destroy(mirela);
    host.step();
  }
}

// The surface is built after the maze, so that it takes in the walls. Surface and agent share the
// Queen's agent type, and the radius and height are hers, which decides where the gaps are too
// tight.
TEST_F(MazeBuilderTest, TheQueensSurfaceIsShutAtNarrowPassages) {
  const MazeFile maze = mazeOf(kWalls);
  build(maze);
  auto* surface = GameObject::create("QueenNavMesh")->addComponent<orb::NavMeshSurface>();
  surface->setAgentTypeId(kQueenAgentType);
  surface->setAgentRadius(maze::kQueenRadius);
  surface->setAgentHeight(maze::kQueenHeight);
  ASSERT_TRUE(surface->buildNavMesh());
  GameObject* walker = GameObject::create("Walker");
  walker->transform().setPosition(maze.centre({0, 0}));
  auto* agent = walker->addComponent<orb::NavMeshAgent>();
  agent->setAgentTypeId(kQueenAgentType);
  host.step();
  orb::NavMeshPath path;
  ASSERT_TRUE(agent->calculatePath(maze.centre({1, 0}), path));
  EXPECT_EQ(path.status(), orb::NavMeshPathStatus::PathComplete) << "the open side";
  // The return value is left unchecked here, since only the status matters: anything but a
  // complete path means the passage is shut to her.
  agent->calculatePath(maze.centre({2, 0}), path);
  EXPECT_NE(path.status(), orb::NavMeshPathStatus::PathComplete) << "beyond the narrow passage";
}

}  // namespace
