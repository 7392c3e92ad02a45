#pragma once
// How the physics queries set up a ray, shared by the world's queries and the candidate queries so
// that both cast exactly the same one.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/physics/physics.h"

namespace eng {

// A usable ray: a unit direction and a distance within limits; false when there is none.
inline bool prepareRay(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
  float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
  unit = direction / length;
  maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
  return true;
}

// Metres by which Bullet's ray hit may lie before the shape's bounds: its cast against a convex
// shape stops within a centimetre of the surface; this keeps well clear of that.
constexpr float kRayHitSlack = 0.1f;

// Where the ray from `from` along `delta` enters the box, as a fraction of `delta`.
inline btScalar entryFraction(const btVector3& from, const btVector3& delta, const btVector3& low,
                              const btVector3& high) {
  btScalar enter = -BT_LARGE_FLOAT;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return BT_LARGE_FLOAT;
      continue;
    }
    const btScalar a = (low[axis] - from[axis]) / delta[axis];
    const btScalar b = (high[axis] - from[axis]) / delta[axis];
    enter = std::max(enter, std::min(a, b));
  }
  return enter;
}

}  // namespace eng
