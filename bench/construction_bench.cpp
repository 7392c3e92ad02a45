// Building many root objects under one Construction: the scope's end finds the topmost objects
// built and starts them, which must stay linear in their number; so must keeping them across
// loads, as a scene whose roots are all flagged keepAcrossLoads does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

void BM_KeepRootsAcrossLoads(benchmark::State& state) {
  const auto roots = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<eng::World>();
    std::vector<eng::GameObject*> built;
    for (int64_t i = 0; i < roots; ++i) built.push_back(world->createObject("Root"));
    state.ResumeTiming();
    world->keepAcrossLoads(built);  // as a scene build does, for every flagged root at once
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_KeepRootsAcrossLoads)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
