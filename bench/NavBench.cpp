// Navigation for a 15x15 maze (2-unit cells, 0.2-thick walls): building a surface, building the
// Queen's and the cat's together as a level load does, and a path query across the maze.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/platform/nav/MazeBoxes.h"

namespace {

// Arg: the voxel size in centimetres (20 is the default; 10 for comparison).
void BM_BuildMazeSurface(benchmark::State& state) {
  const orb::test::Maze maze = orb::test::makeMaze(15);
  orb::NavMeshBuildSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  int polygons = 0;
  for (auto _ : state) {
    std::string error;
    auto data = orb::NavMeshBuilder::build(maze.boxes, settings, error);
    polygons = data ? data->polygonCount() : -1;
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildMazeSurface)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_BuildAllQueenAndCat(benchmark::State& state) {
  orb::Host host;
  const orb::test::Maze maze = orb::test::makeMaze(15);
  // The sizes the game scene gives the Queen's and the cat's surfaces.
  auto* queen = orb::GameObject::create("QueenSurface")->addComponent<orb::NavMeshSurface>();
  queen->setAgentRadius(0.4f);
  queen->setAgentHeight(1.8f);
  auto* cat = orb::GameObject::create("CatSurface")->addComponent<orb::NavMeshSurface>();
  cat->setAgentRadius(0.2f);
  cat->setAgentHeight(0.5f);
  for (auto _ : state) {
    if (!orb::NavMeshSurface::buildAll({queen, cat}, maze.boxes)) {
      state.SkipWithError("build failed");
    }
  }
}
BENCHMARK(BM_BuildAllQueenAndCat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindPathAcrossMaze(benchmark::State& state) {
  const orb::test::Maze maze = orb::test::makeMaze(15);
  std::string error;
  auto data = orb::NavMeshBuilder::build(maze.boxes, {}, error);
  std::vector<orb::Vec3> corners;
  bool partial = false;
  for (auto _ : state) {
    if (!data->route(maze.cellCenter(0, 0), maze.cellCenter(14, 14), corners, partial)) {
      state.SkipWithError("no path");
    }
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_FindPathAcrossMaze)->Unit(benchmark::kMicrosecond);

}  // namespace
