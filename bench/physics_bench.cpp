// Physics costs in a level-sized world: 1,000 boxes on a rolling floor of 20,000 triangles over
// a 100 m square. A step, ray casts long and short, a character's move, an explosion's overlap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr float kSide = 100;  // metres
constexpr int kCells = 100;   // per side: 2 × 100 × 100 triangles
constexpr int kBoxes = 1000;

float floorHeight(float x, float z) {
  return 0.2f * std::sin(x / 7) * std::cos(z / 5);
}

// `dynamicBoxes` of the boxes have Rigidbodies; they drop from up to 3 m and settle first.
struct Level {
  eng::World world;
  std::mt19937 random{7};

  explicit Level(int dynamicBoxes) {
    eng::World::Construction hold(world);
    auto* floor = world.createObject("Floor")->addComponent<eng::MeshCollider>();
    for (int i = 0; i <= kCells; ++i)
      for (int j = 0; j <= kCells; ++j) {
        float x = i * kSide / kCells - kSide / 2, z = j * kSide / kCells - kSide / 2;
        floor->vertices.push_back({x, floorHeight(x, z), z});
      }
    for (int i = 0; i < kCells; ++i)
      for (int j = 0; j < kCells; ++j) {
        int a = i * (kCells + 1) + j, b = a + 1, c = a + kCells + 1, d = c + 1;
        floor->indices.insert(floor->indices.end(), {a, b, c, b, d, c});
      }
    std::uniform_real_distribution<float> across(-kSide / 2 + 2, kSide / 2 - 2), size(0.5f, 2),
        drop(0.5f, 3);
    for (int i = 0; i < kBoxes; ++i) {
      eng::GameObject* o = world.createObject("Box");
      glm::vec3 s(size(random), size(random), size(random));
      float x = across(random), z = across(random);
      o->transform().localPosition = {
          x, floorHeight(x, z) + s.y / 2 + (i < dynamicBoxes ? drop(random) : 0), z};
      o->addComponent<eng::BoxCollider>()->size = s;
      if (i < dynamicBoxes) o->addComponent<eng::Rigidbody>();
    }
  }
  void settle() {
    for (int i = 0; i < 150; ++i) world.step(eng::Time::kPhysicsStep);
  }
};

// Time per single operation, for benchmarks doing `count` of them an iteration.
benchmark::Counter perOperation(double count) {
  return benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  level.settle();
  for (auto _ : state) level.world.step(eng::Time::kPhysicsStep);  // a frame of one step
}
BENCHMARK(BM_PhysicsStep)
    ->ArgName("dynamic")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// A step of a world whose 1,000 static boxes sit as a level's are laid out: each in a building, in
// an area, under the level's root (three parents up), none of them moving.
void BM_PhysicsStepNested(benchmark::State& state) {
  eng::World world;
  {
    eng::World::Construction hold(world);
    eng::GameObject* root = world.createObject("Level");
    for (int a = 0; a < 10; ++a) {
      eng::GameObject* area = world.createObject("Area", root);
      area->transform().localPosition = {static_cast<float>(a % 5) * 20 - 40, 0,
                                         static_cast<float>(a > 4) * 40};
      area->transform().localRotation =
          glm::angleAxis(0.1f * static_cast<float>(a), glm::vec3(0, 1, 0));
      for (int b = 0; b < 10; ++b) {
        eng::GameObject* building = world.createObject("Building", area);
        building->transform().localPosition = {static_cast<float>(b % 5) * 4, 0,
                                               static_cast<float>(b > 4) * 8};
        for (int i = 0; i < 10; ++i) {
          eng::GameObject* o = world.createObject("Box", building);
          o->transform().localPosition = {0, 0.5f + static_cast<float>(i), 0};
          o->addComponent<eng::BoxCollider>()->size = glm::vec3(1);
        }
      }
    }
  }
  for (int i = 0; i < 10; ++i) world.step(eng::Time::kPhysicsStep);
  for (auto _ : state) world.step(eng::Time::kPhysicsStep);
}
BENCHMARK(BM_PhysicsStepNested)->Unit(benchmark::kMicrosecond);

// 1,000 closest-hit rays an iteration, from 1 m above the floor in all directions.
void BM_Raycast(benchmark::State& state) {
  Level level(0);
  level.settle();
  const float length = static_cast<float>(state.range(0));
  std::uniform_real_distribution<float> across(-kSide / 2, kSide / 2), unit(-1, 1);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  while (rays.size() < 1000) {
    glm::vec3 d(unit(level.random), unit(level.random), unit(level.random));
    if (glm::length(d) > 1 || glm::length(d) < 0.1f) continue;
    float x = across(level.random), z = across(level.random);
    rays.push_back({{x, floorHeight(x, z) + 1, z}, glm::normalize(d)});
  }
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : rays) {
      eng::RaycastHit hit;
      hits += eng::Physics::Raycast(origin, direction, length, hit);
    }
  }
  state.counters["ray"] = perOperation(1000);
  state.counters["hit%"] = 100.0 * hits / (1000.0 * state.iterations());
}
BENCHMARK(BM_Raycast)->ArgName("metres")->Arg(100)->Arg(2)->Unit(benchmark::kMicrosecond);

// A walker's move a physics step, running across the floor among the boxes.
void BM_CharacterMove(benchmark::State& state) {
  Level level(0);
  eng::GameObject* player = level.world.createObject("Player");
  player->transform().localPosition = {0, 1, 0};
  auto* body = player->addComponent<eng::CharacterBody>();
  body->radius = 0.4f;
  body->height = 1.8f;
  body->center = {0, 0.9f, 0};
  level.settle();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.01f;
    body->Move(glm::vec3(std::cos(angle), -0.1f, std::sin(angle)) * 0.1f);
  }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// An explosion's 5 m sphere.
void BM_OverlapSphere(benchmark::State& state) {
  Level level(0);
  level.settle();
  std::uniform_real_distribution<float> across(-kSide / 2, kSide / 2);
  size_t found = 0;
  for (auto _ : state) {
    glm::vec3 center(across(level.random), 1, across(level.random));
    found += eng::Physics::OverlapSphere(center, 5).size();
  }
  state.counters["found"] = static_cast<double>(found) / state.iterations();
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
