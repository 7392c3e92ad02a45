/*
 * Keeps weak-style references to the drones, so entries whose drone is gone are dropped before the
 * list is read.
 */
#include "platform/drones/drone_registry.h"

#include <algorithm>

#include "platform/drones/drone_ai.h"

namespace drones {

void DroneRegistry::Register(DroneAI& ai) {
  if (std::none_of(drones_.begin(), drones_.end(),
                   [&](const eng::Ref<DroneAI>& r) { return r.get() == &ai; }))
    drones_.emplace_back(&ai);
}

void DroneRegistry::Unregister(const DroneAI& ai) {
  std::erase_if(drones_, [&](const eng::Ref<DroneAI>& r) { return r.get() == &ai || !r; });
}

std::vector<DroneAI*> DroneRegistry::living() {
  // Must come first: the loop below dereferences each entry without testing it.
  std::erase_if(drones_, [](const eng::Ref<DroneAI>& r) { return !r; });
  std::vector<DroneAI*> out;
  for (const eng::Ref<DroneAI>& r : drones_)
    if (r->state() != DroneState::Dead) out.push_back(r.get());
  return out;
}

}  // namespace drones
