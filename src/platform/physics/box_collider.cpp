#include "platform/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"

namespace eng {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) {
  // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
  constexpr float kMinHalfExtent = 0.005f;
  glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  float thinnest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(shape->getMargin(), thinnest * 0.5f));
  return shape;
}

}  // namespace eng

ENGINE_REGISTER(eng::BoxCollider)
