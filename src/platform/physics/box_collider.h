#pragma once
// A box collider: `size` is the box's full extent along the object's local axes, in metres.
#include "platform/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
  ENGINE_CLASS(BoxCollider, Collider)
  glm::vec3 size{1.0f};

  static void bind(Binder<BoxCollider>& b) { b.field("size", &BoxCollider::size); }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
  ShapeParameters shapeParameters() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace eng
