/*
 * Builds capsules from a full height, for CapsuleCollider and CharacterBody alike.
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {

std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height,
                                                   const glm::vec3& scale) {
  glm::vec3 s = glm::abs(scale);
  float r = std::abs(radius) * std::max(s.x, s.z);
  float h = std::abs(height) * s.y;
  // Bullet's height runs between the half-spheres' centres: radius 0.5 and height 2 give 1. A
  // height below the diameter gives 0, a plain sphere.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) {
  return makeCapsuleShape(radius, height, scale);
}

}  // namespace eng

ENGINE_REGISTER(eng::CapsuleCollider)
