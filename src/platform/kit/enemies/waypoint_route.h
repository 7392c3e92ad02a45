#pragma once
// A patrol route: waypoint objects in the order soldiers walk them, back to the first after the
// last. A waypoint's forward axis is the way a soldier standing watch there faces. Registered
// with EnemyAI, in enemy_ai.cpp.
#include <vector>

#include "platform/runtime/component.h"

namespace kit {

class WaypointRoute : public eng::Component {
  ENGINE_CLASS(WaypointRoute, eng::Component)

  std::vector<eng::Ref<eng::GameObject>> waypoints;

  static void bind(eng::Binder<WaypointRoute>& b) {
    b.field("waypoints", &WaypointRoute::waypoints);
  }
};

}  // namespace kit
