// The night drop at its busiest: story slot 0 of the GameplayNightDrop scene (the whole gameplay
// scene, its HUD and the mission), the intro skipped, the rifle taken, the drones' cutscene over
// and both drones awake and set on the player on the dune. The cost of a frame of logic and
// physics (no rendering) over the 4 s that follow, the moment the player snipes them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "hud/ui_controller.h"
#include "missions/intro_anim_control.h"
#include "missions/level01.h"
#include "platform/drones/drone_ai.h"
#include "platform/prefs/scratch_preferences.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "state/static_variables.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpanFrames = 240;

template <typename T>
T& only(eng::World& world) {
  return *static_cast<T*>(world.findObjectOfType(T::staticClass(), true));
}

void run(eng::World& world, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
}

// The mission brought to the drones' fight, as the walkthrough plays it.
std::unique_ptr<eng::World> atTheDronesFight() {
  StaticVariables::ModeId = 0;
  StaticVariables::LevelID = 0;
  auto world = std::make_unique<eng::World>();
  eng::SceneFiles& files = eng::SceneFiles::of(*world);
  files.setDirectory(FPS_SOURCE_SCENES);
  files.readSceneFrom("Gameplay", "GameplayNightDrop");
  world->scenes().load("Gameplay");
  run(*world, 0.5f);
  only<IntroAnimControl>(*world).SkipAnim();
  run(*world, 1.2f);
  UIController& hud = only<UIController>(*world);
  hud.ObjectivePanel_OkayPressed();
  only<Level01>(*world).OnSniperPickUp();
  run(*world, 4.5f);
  hud.ObjectivePanel_OkayPressed();
  return world;
}

int dronesAttacking(eng::World& world) {
  int count = 0;
  for (eng::Component* c : world.findObjectsOfType(drones::DroneAI::staticClass()))
    count += static_cast<drones::DroneAI*>(c)->state() == drones::DroneState::Attacking;
  return count;
}

// Counters: milliseconds a frame over the span (frame_ms) and of its slowest frame (max_ms), and
// how many drones were attacking when the span began.
void NightDropDronesFight(benchmark::State& state) {
  eng::ScratchPreferences preferences("night-drop-bench");
  using Clock = std::chrono::steady_clock;
  double all = 0;
  double slowest = 0;
  int attacking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<eng::World> world = atTheDronesFight();
    attacking = dronesAttacking(*world);
    all = slowest = 0;
    state.ResumeTiming();
    for (int frame = 0; frame < kSpanFrames; ++frame) {
      const Clock::time_point start = Clock::now();
      world->step(kFrame);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      all += ms;
      slowest = std::max(slowest, ms);
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frame_ms"] = all / kSpanFrames;
  state.counters["max_ms"] = slowest;
  state.counters["attacking"] = attacking;
}
BENCHMARK(NightDropDronesFight)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
