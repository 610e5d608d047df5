// Loading the largest shipped level as the level run does: the catalogue lookup, the maze made
// into scene objects, and the cat's and the Queen's navigation surfaces built together.
#include <benchmark/benchmark.h>

#include "bench/LevelBenchHost.h"
#include "game/LevelConfiguration.h"
#include "game/MazeResource.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSurface.h"

namespace {

constexpr int kLargestLevel = 12;

orb::NavMeshSurface* surfaceNamed(const char* name) {
  return orb::GameObject::find(name)->getComponent<orb::NavMeshSurface>();
}

void BM_LevelLoad(benchmark::State& state) {
  LevelBenchHost bench;
  bench.open(kLargestLevel);  // the scene's own surfaces, with its agent sizes
  orb::destroy(orb::GameObject::find("Labyrinth" + std::to_string(kLargestLevel)));
  bench.frame();
  const std::vector<orb::NavMeshSurface*> surfaces{surfaceNamed("CatNavMesh"),
                                                   surfaceNamed("QueenNavMesh")};
  for (auto _ : state) {
    const LevelConfigurationLoad catalogue =
        LevelConfiguration::load(bench.assets() / kLevelCatalogueAsset);
    const Level level = catalogue.configuration->Levels.at(kLargestLevel - 1);
    const std::optional<MazeInstance> maze = MazeResource::instantiate(kLargestLevel);
    const bool built = orb::NavMeshSurface::buildAll(surfaces);
    benchmark::DoNotOptimize(level);
    if (!maze || !built) {
      state.SkipWithError("the level did not load");
      break;
    }
    state.PauseTiming();
    orb::destroy(maze->root);
    bench.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace
