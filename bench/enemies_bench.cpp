// Fifty soldiers of the Soldier template hunting the player across an 80 m walled arena with
// cover: the cost of a frame, and of baking the arena's navigation grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/scene/scene_files.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfSide = 40;  // metres
constexpr int kSoldiers = 50;
constexpr int kCover = 40;
constexpr float kPlayerCircle = 18;  // metres: the player walks round this circle
constexpr float kPlayerSpeed = 4;    // metres per second

struct Arena {
  eng::World world;
  eng::GameObject* player = nullptr;
  double walked = 0;  // seconds the player has walked

  Arena() {
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    eng::World::Construction hold(world);
    box({0, -0.5f, 0}, {2 * kHalfSide, 1, 2 * kHalfSide});
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      const float at = (side % 2 == 0 ? -1 : 1) * kHalfSide;
      box(alongX ? glm::vec3(0, 1.5f, at) : glm::vec3(at, 1.5f, 0),
          alongX ? glm::vec3(2 * kHalfSide, 3, 0.5f) : glm::vec3(0.5f, 3, 2 * kHalfSide));
    }
    // Crates and wall pieces, away from the player's circle.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-kHalfSide + 3, kHalfSide - 3), size(0.8f, 4);
    for (int i = 0; i < kCover;) {
      const glm::vec3 at(across(random), 0, across(random));
      if (std::abs(glm::length(glm::vec2(at.x, at.z)) - kPlayerCircle) < 3) continue;
      const glm::vec3 s(size(random), 1.2f + (i % 3) * 0.6f, size(random));
      box({at.x, s.y / 2, at.z}, s);
      ++i;
    }
    player = world.createObject("Player");
    player->setTag("Player");
    player->setLayer(kit::layers::Player);
    player->transform().localPosition = {kPlayerCircle, 0, 0};
    auto* body = player->addComponent<eng::CharacterBody>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
    player->addComponent<kit::FirstPersonPlayer>()->invulnerable = true;
  }

  void box(glm::vec3 center, glm::vec3 size) {
    eng::GameObject* o = world.createObject("Box");
    o->transform().localPosition = center;
    o->addComponent<eng::BoxCollider>()->size = size;
  }

  // Soldiers along the arena's edges, hunting the player.
  void addSoldiers() {
    for (int i = 0; i < kSoldiers; ++i) {
      const float turn = 2 * 3.14159265f * static_cast<float>(i) / kSoldiers;
      const glm::vec3 at(std::cos(turn) * (kHalfSide - 4), 0.05f, std::sin(turn) * (kHalfSide - 4));
      eng::GameObject* soldier = world.scenes().instantiate({"Soldier"}, nullptr, at);
      soldier->getComponent<kit::EnemyAI>()->huntPlayer = true;
    }
  }

  // One frame, the player a step further round his circle.
  void frame() {
    walked += kFrame;
    const float angle = static_cast<float>(walked) * kPlayerSpeed / kPlayerCircle;
    player->transform().setPosition(
        {std::cos(angle) * kPlayerCircle, 0, std::sin(angle) * kPlayerCircle});
    world.step(kFrame);
  }

  int soldiersIn(kit::EnemyState state) {
    int count = 0;
    for (eng::Component* c : world.findObjectsOfType(kit::EnemyAI::staticClass()))
      count += static_cast<kit::EnemyAI*>(c)->state == state;
    return count;
  }
};

// A frame of the arena once the hunt is on (the grid baked, the soldiers on their way); the
// counters say how many soldiers were running and how many attacking at the end.
void FiftySoldiersHuntingFrame(benchmark::State& state) {
  Arena arena;
  arena.addSoldiers();
  for (int i = 0; i < 120; ++i) arena.frame();
  for (auto _ : state) arena.frame();
  state.counters["hunting"] = arena.soldiersIn(kit::EnemyState::Hunt);
  state.counters["attacking"] = arena.soldiersIn(kit::EnemyState::Attack);
}
BENCHMARK(FiftySoldiersHuntingFrame)->Unit(benchmark::kMicrosecond);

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
