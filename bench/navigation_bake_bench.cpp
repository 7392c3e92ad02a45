// Baking the navigation grid of a real level: the night drop's gameplay scene (GameplayNightDrop,
// story slot 0), loaded as its walkthrough loads it and baked again each iteration, on the bake's
// usual threads (0) and on one.
#include <benchmark/benchmark.h>

#include "platform/kit/navigation/navigation_grid.h"
#include "platform/prefs/scratch_preferences.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "state/static_variables.h"

namespace {

void NightDropGridBake(benchmark::State& state) {
  eng::ScratchPreferences preferences("navigation-bake-bench");
  StaticVariables::ModeId = 0;
  StaticVariables::LevelID = 0;
  eng::World world;
  eng::SceneFiles& files = eng::SceneFiles::of(world);
  files.setDirectory(FPS_SOURCE_SCENES);
  files.readSceneFrom("Gameplay", "GameplayNightDrop");
  world.scenes().load("Gameplay");
  world.step(1.0f / 60.0f);
  kit::NavigationGrid& grid = world.service<kit::NavigationGrid>();
  grid.settings.bakeThreads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    grid.invalidate();
    benchmark::DoNotOptimize(grid.isOpen({0, 0, 0}));
  }
  state.counters["cells"] = grid.cellCount();
}
BENCHMARK(NightDropGridBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
