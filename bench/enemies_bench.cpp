// Soldiers of the Soldier template hunting the player across an 80 m walled arena with cover:
// the cost of a frame over a fixed 30 s of game time, from the moment they appear (spreading out
// from the walls) until long after the pack has formed round the player, and the cost of baking
// the arena's navigation grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/game_hooks.h"
#include "kill_nearest.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/scene/scene_files.h"
#include "walled_field.h"

namespace {

using bench::kFrame;
using bench::kHalfSide;
using bench::kPlayerCircle;
constexpr int kCover = 40;
constexpr int kSpanFrames = 30 * 60;
constexpr int kSpreadEnd = 5 * 60;    // the first 5 s: the soldiers spread out from the walls
constexpr int kPackedFrom = 20 * 60;  // the last 10 s: the pack has formed round the player
constexpr int kFirstDeath = 10 * 60;
constexpr float kCrowdRadius = 2;  // metres: soldiers this close count as crowding each other

struct Arena {
  eng::World world;
  eng::GameObject* player = nullptr;
  double walked = 0;  // seconds the player has walked

  Arena() {
    installGameHooks();  // the game's damage: the player's shots, and soldiers' on each other
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    eng::World::Construction hold(world);
    bench::addWalledFloor(world);
    // Crates and wall pieces, away from the player's circle.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-kHalfSide + 3, kHalfSide - 3), size(0.8f, 4);
    for (int i = 0; i < kCover;) {
      const glm::vec3 at(across(random), 0, across(random));
      if (std::abs(glm::length(glm::vec2(at.x, at.z)) - kPlayerCircle) < 3) continue;
      const glm::vec3 s(size(random), 1.2f + (i % 3) * 0.6f, size(random));
      bench::addBox(world, {at.x, s.y / 2, at.z}, s);
      ++i;
    }
    // Soldiers' hits do damage (pain, shake); enough hit points that the hunt never ends.
    kit::FirstPersonPlayer* self = bench::addCirclingPlayer(world);
    self->hitPoints = self->maxHitPoints = 1e9f;
    player = &self->gameObject();
  }

  // Soldiers along the arena's edges, hunting the player.
  void addSoldiers(int count) {
    for (int i = 0; i < count; ++i) {
      const float turn = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
      const glm::vec3 at(std::cos(turn) * (kHalfSide - 4), 0.05f, std::sin(turn) * (kHalfSide - 4));
      eng::GameObject* soldier = world.scenes().instantiate({"Soldier"}, nullptr, at);
      soldier->getComponent<kit::EnemyAI>()->huntPlayer = true;
    }
  }

  // One frame, the player a step further round his circle.
  void frame() {
    walked += kFrame;
    player->transform().setPosition(bench::circlePosition(walked));
    world.step(kFrame);
  }

  std::vector<kit::EnemyAI*> living() {
    std::vector<kit::EnemyAI*> out;
    for (const eng::Ref<kit::EnemyAI>& ai : world.service<kit::EnemyRegistry>().live())
      if (ai) out.push_back(ai.get());
    return out;
  }

  // The mean number of other living soldiers within kCrowdRadius of each living soldier.
  double crowding() {
    const std::vector<kit::EnemyAI*> soldiers = living();
    if (soldiers.empty()) return 0;
    int pairs = 0;
    for (kit::EnemyAI* a : soldiers)
      for (kit::EnemyAI* b : soldiers)
        pairs += a != b &&
                 glm::distance(a->transform().position(), b->transform().position()) < kCrowdRadius;
    return static_cast<double>(pairs) / static_cast<double>(soldiers.size());
  }
};

// `soldiers` soldiers hunt the player for a fixed 30 s of game time; one in five is shot dead
// over the last 20 s, and their shots that strike each other do damage too. The time is the whole
// span; the counters are milliseconds per frame over all of it (frame_ms), over its first 5 s
// (spread_ms) and over its last 10 s (packed_ms), and how many other soldiers each living one has
// within 2 m at the end (crowding).
void SoldiersHunting(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  const int deaths = std::max(1, soldiers / 5);
  const int deathEvery = (kSpanFrames - kFirstDeath) / deaths;
  using Clock = std::chrono::steady_clock;
  double all = 0, spread = 0, packed = 0, crowding = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto arena = std::make_unique<Arena>();
    arena->addSoldiers(soldiers);
    arena->world.service<kit::NavigationGrid>().isOpen({0, 0, 0});  // baked outside the span
    all = spread = packed = 0;
    state.ResumeTiming();
    for (int frame = 0; frame < kSpanFrames; ++frame) {
      if (frame >= kFirstDeath && (frame - kFirstDeath) % deathEvery == 0)
        bench::killNearestSoldier(arena->world, *arena->player);
      const Clock::time_point start = Clock::now();
      arena->frame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      all += ms;
      if (frame < kSpreadEnd) spread += ms;
      if (frame >= kPackedFrom) packed += ms;
    }
    state.PauseTiming();
    crowding = arena->crowding();
    arena.reset();
    state.ResumeTiming();
  }
  state.counters["frame_ms"] = all / kSpanFrames;
  state.counters["spread_ms"] = spread / kSpreadEnd;
  state.counters["packed_ms"] = packed / (kSpanFrames - kPackedFrom);
  state.counters["crowding"] = crowding;
}
BENCHMARK(SoldiersHunting)
    ->Arg(5)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Baking the arena's grid (160 × 160 cells of 0.5 m).
void NavigationGridBake(benchmark::State& state) {
  Arena arena;
  kit::NavigationGrid& grid = arena.world.service<kit::NavigationGrid>();
  for (auto _ : state) {
    grid.invalidate();
    benchmark::DoNotOptimize(grid.isOpen({0, 0, 0}));
  }
  state.counters["cells"] = grid.cellCount();
}
BENCHMARK(NavigationGridBake)->Unit(benchmark::kMillisecond);

}  // namespace
