#pragma once
// A collider's footprint seen from above, in world X and Z.
#include <optional>

#include "platform/level_map/plan.h"

namespace eng {
class Collider;
}

namespace level_map {

// Boxes become the outline of their eight corners, spheres and capsules circles, meshes their
// triangles that face up or down. Empty for a character body (the walker marks its owner) and
// for a shape with nothing to show from above.
std::optional<Footprint> footprintOf(const eng::Collider& collider);

}  // namespace level_map
