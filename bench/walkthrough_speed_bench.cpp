// The story walkthroughs played from start to finish through the console, as the test suite runs
// them: their wall time against the game time they play (the world's unscaled seconds). Counters:
// game_s, the game time of one run; x_real_time, game seconds played per second of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "mission_run.h"

namespace {

const std::filesystem::path kWalkthroughs =
    std::filesystem::path(FPS_SOURCE_SCENES).parent_path() / "tests" / "walkthroughs";

void Walkthrough(benchmark::State& state, const char* name) {
  const std::filesystem::path path = kWalkthroughs / (std::string(name) + ".fps");
  double game = 0;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::MissionRun>();
    std::ifstream script(path);
    state.ResumeTiming();
    if (!run->runScript(script, path.string())) {
      state.SkipWithError(run->errors().c_str());
      break;
    }
    state.PauseTiming();
    game = run->world.time.realTime;
    played += game;
    run.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = game;
  state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(Walkthrough, level02, "level02")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Walkthrough, level03, "level03")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
