// One 60 Hz frame of the largest shipped level in play: the heroine running about on the
// joystick, the cat following her, the Queen on her patrol, the clock, the physics steps due, the
// navigation agents, and the render stage gathering the frame for the null renderer.
// BM_LevelFrameDrawList is the render stage's share alone; BM_LevelFrameFloor is the library
// floor: the same level's steps, rays and path work written directly on Bullet and Detour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "bench/LevelBenchHost.h"
#include "bench/LevelFloor.h"
#include "platform/input/Joystick.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStage.h"
#include "platform/render/RendererNull.h"

namespace {

constexpr int kLargestLevel = 12;
// The stick turns a quarter every second and a half, so she keeps running into new places.
constexpr int kFramesPerDirection = 90;
constexpr std::array<orb::Vec2, 4> kDirections{orb::Vec2{1, 0}, orb::Vec2{0, -1}, orb::Vec2{-1, 0},
                                               orb::Vec2{0, 1}};

orb::Vec2 stickAt(int frame) {
  return kDirections[static_cast<std::size_t>(frame / kFramesPerDirection) % kDirections.size()];
}

// The level opened with its clock running (the first push of the stick starts it).
void openRunning(LevelBenchHost& bench) {
  bench.open(kLargestLevel);
  orb::Joystick::find("Movement")->setAxes(1, 0);
  bench.frame();
}

void BM_LevelFrame(benchmark::State& state) {
  LevelBenchHost bench;
  openRunning(bench);
  int frame = 0;
  for (auto _ : state) {
    if (orb::Joystick* stick = orb::Joystick::find("Movement")) {
      const orb::Vec2 d = stickAt(frame);
      stick->setAxes(d.x, d.y);
    }
    bench.frame();
    ++frame;
  }
  // 1 while the level still runs at the end: a level won or lost meanwhile measures less.
  state.counters["clockRunning"] = bench.prefs().getInt("TimerRunning", 0);
  // What each frame gathered for the renderer.
  state.counters["meshes"] = static_cast<double>(
      std::count_if(orb::MeshRenderer::all().begin(), orb::MeshRenderer::all().end(),
                    [](const orb::MeshRenderer* mesh) { return mesh->participates(); }));
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDrawList(benchmark::State& state) {
  LevelBenchHost bench;
  openRunning(bench);
  orb::RendererNull renderer;
  orb::RenderStage stage(renderer);
  for (auto _ : state) {
    benchmark::DoNotOptimize(stage.collect());
  }
}
BENCHMARK(BM_LevelFrameDrawList)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameFloor(benchmark::State& state) {
  LevelBenchHost bench;
  openRunning(bench);
  LevelFloor floor;
  int frame = 0;
  for (auto _ : state) {
    floor.frame(stickAt(frame++));
  }
  // Metres the Queen walked: the floor did walk her.
  state.counters["queenMetres"] = floor.queenTravelled();
}
BENCHMARK(BM_LevelFrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
