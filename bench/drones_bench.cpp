// Fifty drones of the drone templates, half flying and half wheeled, awake and attacking the
// player as he walks a circle in an 80 m walled field: the cost of a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/drones/drone_ai.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/scene/scene_files.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfSide = 40;  // metres
constexpr int kDrones = 50;
constexpr float kPlayerCircle = 18;  // metres: the player walks round this circle
constexpr float kPlayerSpeed = 4;    // metres per second

struct Field {
  eng::World world;
  eng::GameObject* player = nullptr;
  double walked = 0;  // seconds the player has walked

  Field() {
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    eng::World::Construction hold(world);
    box({0, -0.5f, 0}, {2 * kHalfSide, 1, 2 * kHalfSide});
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      const float at = (side % 2 == 0 ? -1 : 1) * kHalfSide;
      box(alongX ? glm::vec3(0, 1.5f, at) : glm::vec3(at, 1.5f, 0),
          alongX ? glm::vec3(2 * kHalfSide, 3, 0.5f) : glm::vec3(0.5f, 3, 2 * kHalfSide));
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

  // Drones round the player's circle, every one set on him.
  void addDrones() {
    for (int i = 0; i < kDrones; ++i) {
      const float turn = 2 * 3.14159265f * static_cast<float>(i) / kDrones;
      const glm::vec3 at(std::cos(turn) * (kPlayerCircle + 10), 0.5f,
                         std::sin(turn) * (kPlayerCircle + 10));
      eng::GameObject* drone =
          world.scenes().instantiate({i % 2 ? "WheeledDrone" : "FlyingDrone"}, nullptr, at);
      drone->getComponent<drones::DroneAI>()->OnSpotted();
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

  int dronesAttacking() {
    int count = 0;
    for (eng::Component* c : world.findObjectsOfType(drones::DroneAI::staticClass()))
      count += static_cast<drones::DroneAI*>(c)->state() == drones::DroneState::Attacking;
    return count;
  }
};

// A frame once the drones are awake and on the player; the counter says how many were attacking
// at the end.
void FiftyDronesAttackingFrame(benchmark::State& state) {
  Field field;
  field.addDrones();
  for (int i = 0; i < 120; ++i) field.frame();
  for (auto _ : state) field.frame();
  state.counters["attacking"] = field.dronesAttacking();
}
BENCHMARK(FiftyDronesAttackingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
