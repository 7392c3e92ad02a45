// Building many root objects under one Construction: the scope's end finds the topmost objects
// built and starts them, which must stay linear in their number.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/world.h"

namespace {

void BM_ConstructRootObjects(benchmark::State& state) {
  const auto roots = state.range(0);
  for (auto _ : state) {
    auto world = std::make_unique<eng::World>();
    {
      eng::World::Construction construction(*world);
      for (int64_t i = 0; i < roots; ++i) world->createObject("Root");
    }
    state.PauseTiming();
    world.reset();  // tearing the world down is not part of building it
    state.ResumeTiming();
  }
  state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_ConstructRootObjects)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
