#pragma once
// A sphere collider of `radius` metres, scaled by the largest of the object's scale components.
#include "platform/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
  ENGINE_CLASS(SphereCollider, Collider)
  float radius = 0.5f;

  static void bind(Binder<SphereCollider>& b) { b.field("radius", &SphereCollider::radius); }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
  ShapeParameters shapeParameters() const override { return {radius, 0, 0, 0}; }
};

}  // namespace eng
