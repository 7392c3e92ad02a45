// Path searches on a real level's ground: career level 25 loaded in the gameplay scene, its grid
// baked outside the timing, then findPath between fixed pairs of open points spread over the
// 74 m square the level's soldiers and the hunting player walk (x -37..37, z 163..237). Pairs
// the straight-line test joins are left out: every timed query runs the A* search.
// Counters: paths, the queries a run; path_us, the mean time of one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "mission_run.h"
#include "platform/kit/navigation/navigation_grid.h"

namespace {

struct Query {
  glm::vec3 from, to;
};

// `count` pairs of open points, drawn by a fixed linear congruential sequence: the same on every
// machine and every run.
std::vector<Query> openPairs(kit::NavigationGrid& grid, int count) {
  uint32_t seed = 25;
  auto unit = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  auto openPoint = [&] {
    for (;;) {
      const glm::vec3 p(-37 + 74 * unit(), 0, 163 + 74 * unit());
      if (grid.isOpen(p)) return p;
    }
  };
  std::vector<Query> queries;
  std::vector<glm::vec3> corners;
  while (static_cast<int>(queries.size()) < count) {
    const Query q{openPoint(), openPoint()};
    if (grid.findPath(q.from, q.to, corners) && corners.size() > 1) queries.push_back(q);
  }
  return queries;
}

void NavigationSearchCareer25(benchmark::State& state) {
  bench::MissionRun run;
  run.run({"set StaticVariables.ModeId 1", "set StaticVariables.LevelID 24", "load Gameplay",
           "frames 1"});
  kit::NavigationGrid& grid = run.world.service<kit::NavigationGrid>();
  const std::vector<Query> queries = openPairs(grid, 200);
  std::vector<glm::vec3> corners;
  for (auto _ : state)
    for (const Query& q : queries) {
      grid.findPath(q.from, q.to, corners);
      benchmark::DoNotOptimize(corners.data());
    }
  state.counters["paths"] = static_cast<double>(queries.size());
  state.counters["path_us"] = benchmark::Counter(
      static_cast<double>(queries.size()) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(NavigationSearchCareer25)->Unit(benchmark::kMillisecond);

}  // namespace
