// One frame of the host with many active behaviours that do nothing: the fixed cost the frame
// loop adds per behaviour.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Host.h"

namespace {

class Idle : public orb::Behaviour {
 protected:
  void update() override {}
};

void BM_HostFrame(benchmark::State& state) {
  orb::Host host;
  for (int i = 0; i < state.range(0); ++i) {
    orb::GameObject::create("Idle" + std::to_string(i))->addComponent<Idle>();
  }
  host.frame(1.0 / 60.0);  // runs the start hooks
  for (auto _ : state) {
    host.frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HostFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
