#pragma once
// The drones of the current world, for whoever has to find them (a bot, a game's counters). Every
// DroneAI registers itself when created and leaves when destroyed.
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace drones {

class DroneAI;

class DroneRegistry : public eng::WorldService {
 public:
  explicit DroneRegistry(eng::World&) {}

  void Register(DroneAI& ai);  // once; again does nothing
  void Unregister(const DroneAI& ai);
  // The registered drones that still exist and are not dead, asleep ones included, in the order
  // they registered.
  std::vector<DroneAI*> living();

  void sceneUnloaded() override { drones_.clear(); }

 private:
  std::vector<eng::Ref<DroneAI>> drones_;
};

}  // namespace drones
