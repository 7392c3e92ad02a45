// Fifty drones of the drone templates, half flying and half wheeled, awake and attacking the
// player as he walks a circle in an 80 m walled field: the cost of a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/drones/drone_ai.h"
#include "platform/scene/scene_files.h"
#include "walled_field.h"

namespace {

using bench::kFrame;
using bench::kPlayerCircle;
constexpr int kDrones = 50;

struct Field {
  eng::World world;
  eng::GameObject* player = nullptr;
  double walked = 0;  // seconds the player has walked

  Field() {
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    eng::World::Construction hold(world);
    bench::addWalledFloor(world);
    kit::FirstPersonPlayer* self = bench::addCirclingPlayer(world);
    self->invulnerable = true;
    player = &self->gameObject();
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
    player->transform().setPosition(bench::circlePosition(walked));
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
