#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/Prefs.h"

namespace {

constexpr int kChangedKeys = 20;
constexpr int kUnchangedKeys = 40;

// A store of a played-in size in a fresh folder under the temporary folder.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orb-prefs-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~BenchStore() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ready() const { return !folder_.empty(); }
  std::filesystem::path file() const { return folder_ / "prefs.db"; }

 private:
  std::filesystem::path folder_;
};

// One flush of 20 changed keys, synced to storage, in a store that also holds keys it does not
// touch. Only the flush is timed.
void BM_PrefsSaveTwentyChangedKeys(benchmark::State& state) {
  BenchStore store;
  if (!store.ready()) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  orb::Prefs prefs(store.file());
  for (int i = 0; i < kUnchangedKeys; ++i) {
    prefs.setString("still." + std::to_string(i), "AQMAAAACAAAAAAAAAA==");
  }
  if (!prefs.save()) {
    state.SkipWithError("the first save() failed");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < kChangedKeys; ++i) {
      prefs.setInt("changed." + std::to_string(i), round);
    }
    state.ResumeTiming();
    if (!prefs.save()) {
      state.SkipWithError("save() failed");
      return;
    }
  }
}
BENCHMARK(BM_PrefsSaveTwentyChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
