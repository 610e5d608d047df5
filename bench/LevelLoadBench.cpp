// Loading the largest shipped level. BM_LevelLoad is the whole work as the level run does it,
// all on one thread: the catalogue lookup, the maze made into scene objects, and the cat's and
// the Queen's navigation surfaces built together. BM_LevelLoadFrames is what the main thread
// feels: frames paced at 60 Hz from the request to the first frames of play, the surfaces
// building on worker threads meanwhile; its time is the longest main-thread frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// The frame that switches scenes, then the first frames of play.
constexpr int kFramesMeasured = 6;

// Runs one frame and waits out the rest of its 60 Hz period; the frame's own time in seconds.
double pacedFrame(LevelBenchHost& bench) {
  const Clock::time_point start = Clock::now();
  bench.frame();
  const Clock::time_point end = Clock::now();
  std::this_thread::sleep_until(start + kFramePeriod);
  return std::chrono::duration<double>(end - start).count();
}

void BM_LevelLoadFrames(benchmark::State& state) {
  LevelBenchHost bench;
  bench.open(kLargestLevel);  // a first load reads and keeps the assets
  double longestSwitch = 0;
  double longestPlay = 0;
  for (auto _ : state) {
    bench.leave();
    pacedFrame(bench);
    bench.request(kLargestLevel);
    const double switching = pacedFrame(bench);
    double longest = switching;
    double play = 0;
    for (int i = 1; i < kFramesMeasured; ++i) {
      play = std::max(play, pacedFrame(bench));
    }
    longest = std::max(longest, play);
    longestSwitch = std::max(longestSwitch, switching);
    longestPlay = std::max(longestPlay, play);
    state.SetIterationTime(longest);
  }
  // Worst over the iterations: the frame that made the level, and the frames after it.
  state.counters["switchFrameMs"] = longestSwitch * 1e3;
  state.counters["playFrameMs"] = longestPlay * 1e3;
}
BENCHMARK(BM_LevelLoadFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
