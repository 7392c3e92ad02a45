// The story missions' frames at their busiest, logic and physics (World::step): the gameplay
// scene loaded at the mission's story slot, played through the console up to the moment, then
// timed frame by frame over it.
//   Level02: 12 s from the end of the start cutscene: the swim across the pool in the water zone,
//            the climb and the first steps into the lab.
//   Level03: the armoury's first two waves: the hall's guards fire at the player in the doorway,
//            die 2 s and 4 s in (ragdolls fall, guns drop), the guard room's door opens for its
//            guards, one of whom dies 7 s in; 10 s in all.
// Counters: frame_ms, the mean over the span; worst_ms, its slowest frame; kills, the count at
// the end (3: the second wave came).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "kill_nearest.h"
#include "mission_run.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/touch_input.h"
#include "state/static_variables.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Times `frames` frames of `run`'s world, `act` called before each with its number.
void timeSpan(benchmark::State& state, bench::MissionRun& run, int frames,
              const std::function<void(int)>& act) {
  using Clock = std::chrono::steady_clock;
  double all = 0;
  double worst = 0;
  for (int frame = 0; frame < frames; ++frame) {
    act(frame);
    const Clock::time_point start = Clock::now();
    run.world.step(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    all += ms;
    worst = std::max(worst, ms);
  }
  state.counters["frame_ms"] = all / frames;
  state.counters["worst_ms"] = worst;
}

void Level02Swim(benchmark::State& state) {
  for (auto _ : state) {
    auto run = std::make_unique<bench::MissionRun>();
    run->run({"set StaticVariables.ModeId 0", "set StaticVariables.LevelID 0", "load Gameplay",
              "frames 1", "wait 7.5"});
    timeSpan(state, *run, 12 * 60, [](int) { kit::TouchInput::SetMoveStick({0, 1}); });
    kit::TouchInput::SetMoveStick({0, 0});
  }
}
BENCHMARK(Level02Swim)->Iterations(1)->Unit(benchmark::kMillisecond);

void Level03FirstWaves(benchmark::State& state) {
  const std::vector<int> deaths = {2 * 60, 4 * 60, 7 * 60};
  for (auto _ : state) {
    auto run = std::make_unique<bench::MissionRun>();
    const char* key = "click /Levels/StoryLevel02/ArmouryDoor/Pad/Keys/Key";
    run->run({"set StaticVariables.ModeId 0", "set StaticVariables.LevelID 1", "load Gameplay",
              "frames 1", "wait 0.5", "click /HUD/ObjectivePanel/OkayBtn",
              "set @FirstPersonPlayer.hitPoints 1e9", "teleport /Levels/StoryLevel02/Spots/PadView",
              "look-at /Levels/StoryLevel02/ArmouryDoor/Reader", "frames 2", "use", "frames 3"});
    for (const char* digit : {"4", "7", "2", "1"}) run->run({std::string(key) + digit});
    run->run({"wait 1.1"});  // the pad closes and the door opens: the hall's guards come
    timeSpan(state, *run, 10 * 60, [&](int frame) {
      if (std::find(deaths.begin(), deaths.end(), frame) != deaths.end())
        bench::killNearestSoldier(
            run->world, run->world.findObjectOfType<kit::FirstPersonPlayer>()->gameObject());
    });
    state.counters["kills"] = StaticVariables::EnemiesKilled;
  }
}
BENCHMARK(Level03FirstWaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
