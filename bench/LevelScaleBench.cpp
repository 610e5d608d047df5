// How a running level's frame cost and memory grow with the maze: the game scene playing a
// generated maze of 15 x 15 cells (the size of the largest shipped level) or 32 x 32 (the cap),
// both made the same way: one perfect maze, the heroine in a corner and the rabbit in the other,
// the Queen patrolling four points round the middle, a coin in every ninth cell. Run one size per
// process (--benchmark_filter=BM_LevelScale/32) so that the resident memory is that size's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/LevelBenchHost.h"
#include "game/MazeBuilder.h"
#include "game/MazeFile.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"

namespace {

constexpr int kSceneLevel = 12;  // the game scene is opened on it, then given the generated maze
constexpr int kFramesPerDirection = 90;
constexpr std::array<orb::Vec2, 4> kDirections{orb::Vec2{1, 0}, orb::Vec2{0, -1}, orb::Vec2{-1, 0},
                                               orb::Vec2{0, 1}};

// The maze file text of a perfect n x n maze (depth-first, fixed seed).
std::string mazeText(int n) {
  std::vector<bool> east(static_cast<std::size_t>(n * n), true);
  std::vector<bool> south(east.size(), true);
  std::vector<bool> seen(east.size(), false);
  std::mt19937 random(7);
  std::vector<int> stack{0};
  seen[0] = true;
  while (!stack.empty()) {
    const int at = stack.back();
    const int r = at / n;
    const int c = at % n;
    std::vector<int> next;
    for (int cell : {r > 0 ? at - n : -1, r < n - 1 ? at + n : -1, c > 0 ? at - 1 : -1,
                     c < n - 1 ? at + 1 : -1}) {
      if (cell >= 0 && !seen[static_cast<std::size_t>(cell)]) {
        next.push_back(cell);
      }
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    const int to = next[random() % next.size()];
    const int low = std::min(at, to);
    (to - at == 1 || at - to == 1 ? east : south)[static_cast<std::size_t>(low)] = false;
    seen[static_cast<std::size_t>(to)] = true;
    stack.push_back(to);
  }
  const int m = n / 2;
  auto item = [&](int r, int c) {
    if (r == 0 && c == 0)
      return '@';
    if (r == n - 1 && c == n - 1)
      return 'R';
    if (r == m && c == m)
      return 'Q';
    const std::array<std::array<int, 2>, 4> patrol{
        {{m - 2, m}, {m, m + 2}, {m + 2, m}, {m, m - 2}}};
    for (std::size_t i = 0; i < patrol.size(); ++i) {
      if (patrol[i][0] == r && patrol[i][1] == c)
        return static_cast<char>('0' + i);
    }
    return (r * n + c) % 9 == 4 ? 'o' : '.';
  };
  std::string text = "detectionDistance = 3\naleatoryMode = 0\nqueenSpeed = 2\n\n";
  text += "+";
  for (int c = 0; c < n; ++c)
    text += "-+";
  text += "\n";
  for (int r = 0; r < n; ++r) {
    std::string cells = "|";
    std::string below = "+";
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<std::size_t>(r * n + c);
      cells += item(r, c);
      cells += c == n - 1 || east[i] ? '|' : ' ';
      below += r == n - 1 || south[i] ? '-' : ' ';
      below += '+';
    }
    text += cells + "\n" + below + "\n";
  }
  return text;
}

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

orb::NavMeshSurface* surfaceNamed(const char* name) {
  return orb::GameObject::find(name)->getComponent<orb::NavMeshSurface>();
}

void BM_LevelScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LevelBenchHost bench;
  bench.open(kSceneLevel);
  const double sceneMiB = residentMiB();
  orb::destroy(orb::GameObject::find("Labyrinth" + std::to_string(kSceneLevel)));
  bench.frame();
  // As the level run loads a maze: the maze made into objects, the characters placed on it, and
  // the surfaces built over it.
  const MazeParse parsed = MazeFile::parse(mazeText(n), "generated");
  if (!parsed) {
    state.SkipWithError(parsed.error->text().c_str());
    return;
  }
  const MazeInstance maze = MazeBuilder(*parsed.maze).build("Labyrinth" + std::to_string(n));
  orb::GameObject::find("Mirela")->transform().setPosition(maze.playerStart);
  orb::GameObject::find("Cat")->transform().setPosition(maze.catStart);
  const std::vector<orb::NavMeshSurface*> surfaces{surfaceNamed("CatNavMesh"),
                                                   surfaceNamed("QueenNavMesh")};
  if (!orb::NavMeshSurface::buildAll(surfaces)) {
    state.SkipWithError("the surfaces did not build");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (orb::Joystick* stick = orb::Joystick::find("Movement")) {
      const orb::Vec2 d =
          kDirections[static_cast<std::size_t>(frame / kFramesPerDirection) % kDirections.size()];
      stick->setAxes(d.x, d.y);
    }
    bench.frame();
    ++frame;
  }
  double navKiB = 0;
  for (const orb::NavMeshSurface* s : surfaces) {
    navKiB += static_cast<double>(s->data()->bytes().size()) / 1024;
  }
  state.counters["colliders"] = static_cast<double>(orb::Collider::all().size());
  state.counters["navKiB"] = navKiB;
  state.counters["residentMiB"] = residentMiB();
  state.counters["mazeMiB"] = residentMiB() - sceneMiB;
  state.counters["clockRunning"] = bench.prefs().getInt("TimerRunning", 0);
}
BENCHMARK(BM_LevelScale)->Arg(15)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
