/*
 * Exercises surface builds that run on worker threads while the main thread goes on. startBuildAll
 * launches the work, and a result is taken over on the main thread by finishBuild or by the first
 * use of the surface, such as built(), data() or an agent's setDestination. The tests compare such
 * results with those of buildAll, and also drop surfaces in the middle of a build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"
#include "tests/platform/nav/NavFixture.h"

namespace orb::test {
namespace {

// Builds on worker threads: the Queen's and the cat's surfaces over a 15 x 15 maze.
class NavMeshBuildTest : public NavTest {
 protected:
  // Unlike makeSurface, this leaves the building to the test; the type also sets the object's
  // name, "Surface1" for type 1.
  NavMeshSurface* unbuilt(int type, float radius) {
    auto* surface =
        GameObject::create("Surface" + std::to_string(type))->addComponent<NavMeshSurface>();
    surface->setAgentTypeId(type);
    surface->setAgentRadius(radius);
    return surface;
  }

  // Returns a copy, so one build's bytes can still be compared after the next build. Calling
  // data() on a surface that is still building takes the result over.
  std::vector<unsigned char> bytesOf(const NavMeshSurface& s) {
    const auto bytes = s.data()->bytes();
    return {bytes.begin(), bytes.end()};
  }

  Maze maze = makeMaze(15);
};

TEST_F(NavMeshBuildTest, AWorkerBuildGivesTheSameSurfacesAsABuildMadeAtOnce) {
  NavMeshSurface* queen = unbuilt(1, 0.4f);
  NavMeshSurface* cat = unbuilt(2, 0.2f);
  ASSERT_TRUE(NavMeshSurface::buildAll({queen, cat}, maze.boxes));
  const std::vector<unsigned char> queenAtOnce = bytesOf(*queen);
  const std::vector<unsigned char> catAtOnce = bytesOf(*cat);

  NavMeshSurface::startBuildAll({queen, cat}, maze.boxes);
  EXPECT_TRUE(queen->building());
  EXPECT_TRUE(cat->building());
  EXPECT_TRUE(queen->finishBuild());
  EXPECT_FALSE(queen->building());
  EXPECT_EQ(bytesOf(*queen), queenAtOnce);
  EXPECT_EQ(bytesOf(*cat), catAtOnce) << "taken over on first use";
  EXPECT_FALSE(cat->building());
}

TEST_F(NavMeshBuildTest, AnAgentAskingWhileTheBuildRunsWalksOnItsResult) {
  NavMeshSurface* queen = unbuilt(1, 0.4f);
  NavMeshAgent* agent = makeAgent(1, maze.cellCenter(0, 0));
  NavMeshSurface::startBuildAll({queen}, maze.boxes);
  ASSERT_TRUE(agent->setDestination(maze.cellCenter(14, 14)));
  EXPECT_FALSE(queen->building());
  // The cell centres are 28 apart along both axes, so even a straight line would measure 28 *
  // sqrt(2), about 39.6; the bound is 39.2.
  EXPECT_GT(agent->remainingDistance(), 14 * 2 * 1.4f);
  host.step(30);
  EXPECT_GT(Vec3::distance(agent->transform().position(), maze.cellCenter(0, 0)), 1);
}

TEST_F(NavMeshBuildTest, ASurfaceGoneOrClearedWhileItBuildsLeavesNothingBehind) {
  NavMeshSurface* queen = unbuilt(1, 0.4f);
  NavMeshSurface* cat = unbuilt(2, 0.2f);
  NavMeshSurface::startBuildAll({queen, cat}, maze.boxes);
  // One surface goes with its object and the other stays but is cleared, both with their builds
  // started and not taken over.
  destroy(&queen->gameObject());
  cat->clear();
  EXPECT_FALSE(cat->building());
  EXPECT_FALSE(cat->built());
  host.step();
  EXPECT_EQ(NavMeshSurface::forAgentType(1), nullptr);

  // Further builds go on as before while the dropped ones finish alone.
  NavMeshSurface* again = unbuilt(1, 0.4f);
  NavMeshSurface::startBuildAll({again, cat}, maze.boxes);
  // No finishBuild here: asking built() is enough to take the result over.
  EXPECT_TRUE(again->built());
  EXPECT_TRUE(cat->built());
}

TEST_F(NavMeshBuildTest, AFailedWorkerBuildIsLoggedWhenTakenOver) {
  NavMeshSurface* queen = unbuilt(1, 0.4f);
  Log::clear();
  // The null entry is reported at the start, while the queen's failure, from having no boxes,
  // shows in finishBuild.
  NavMeshSurface::startBuildAll({queen, nullptr}, {});
  EXPECT_TRUE(Log::contains("a surface to build is missing"));
  EXPECT_FALSE(queen->finishBuild());
  EXPECT_TRUE(Log::contains("NavMeshSurface 'Surface1'"));
}

TEST(NavMeshBuildSceneTest, LeavingTheSceneWhileItsSurfacesBuildIsSafe) {
  TestHost host;
  const Maze maze = makeMaze(15);
  // The scene only starts the builds and doesn't finish them, so loading Menu drops surfaces whose
  // results nobody has taken over.
  host.scenes().registerScene("Game", "Assets/Escenas/Game", [&maze] {
    std::vector<NavMeshSurface*> surfaces;
    for (int type = 1; type <= 2; ++type) {
      auto* s = GameObject::create("Surface")->addComponent<NavMeshSurface>();
      s->setAgentTypeId(type);
      surfaces.push_back(s);
    }
    NavMeshSurface::startBuildAll(surfaces, maze.boxes);
  });
  host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
  for (int round = 0; round < 3; ++round) {
    host.loadScene("Game");
    host.loadScene("Menu");
    host.step();
    EXPECT_EQ(NavMeshSurface::forAgentType(1), nullptr);
  }
  // After three abandoned rounds, a fresh load must still end up with built surfaces.
  host.loadScene("Game");
  host.step();
  ASSERT_NE(NavMeshSurface::forAgentType(2), nullptr);
  EXPECT_TRUE(NavMeshSurface::forAgentType(2)->built());
}

}  // namespace
}  // namespace orb::test
