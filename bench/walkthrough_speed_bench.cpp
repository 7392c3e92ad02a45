// The walkthroughs played from start to finish through the console, as the test suite runs them
// (with the scene files their NAME.args name): their wall time against the game time they play
// (the world's unscaled seconds). Counters: game_s, the game time of one run; x_real_time, game
// seconds played per second of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_file_option.h"
#include "mission_run.h"

namespace {

const std::filesystem::path kWalkthroughs =
    std::filesystem::path(FPS_SOURCE_SCENES).parent_path() / "tests" / "walkthroughs";

// The scene files of NAME.args (its `--scene-file NAME=FILE` pairs), none without one.
std::vector<std::string> sceneFilesOf(const char* name) {
  std::vector<std::string> pairs;
  std::ifstream args(kWalkthroughs / (std::string(name) + ".args"));
  for (std::string word; args >> word;)
    if (word != "--scene-file") pairs.push_back(word);
  return pairs;
}

void Walkthrough(benchmark::State& state, const char* name) {
  const std::filesystem::path path = kWalkthroughs / (std::string(name) + ".fps");
  const std::vector<std::string> sceneFiles = sceneFilesOf(name);
  double game = 0;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::MissionRun>();
    app::applySceneFiles(run->world, sceneFiles);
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
BENCHMARK_CAPTURE(Walkthrough, level01, "level01")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Walkthrough, level02, "level02")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Walkthrough, level03, "level03")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Walkthrough, career_25, "career_25")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
