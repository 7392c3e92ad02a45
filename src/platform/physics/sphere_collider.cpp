/*
 * Builds a Bullet sphere, dropping signs: radius -0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) {
  glm::vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace eng

ENGINE_REGISTER(eng::SphereCollider)
