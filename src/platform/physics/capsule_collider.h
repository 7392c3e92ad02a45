#pragma once
// A capsule collider along the object's local Y axis: `height` is the full length end to end,
// `radius` that of its two half-spheres (the height is never less than twice the radius).
#include "platform/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  ENGINE_CLASS(CapsuleCollider, Collider)
  float radius = 0.5f;
  float height = 2.0f;

  static void bind(Binder<CapsuleCollider>& b) {
    b.field("radius", &CapsuleCollider::radius);
    b.field("height", &CapsuleCollider::height);
  }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
  ShapeParameters shapeParameters() const override { return {radius, height, 0, 0}; }
};

// A Y-axis capsule: the radius scales with the larger of the X and Z scales, the height with Y.
std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height,
                                                   const glm::vec3& scale);

}  // namespace eng
