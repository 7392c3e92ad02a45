#pragma once
// A static triangle mesh for level geometry: `vertices` in the object's local space and
// `indices`, three per triangle. The mesh is read when the collider enters the physics world
// (enable it again after replacing the data). It never joins a rigid body's shape, and as a
// trigger it reports only what touches its surface.
#include <vector>

#include "platform/physics/collider.h"

class btTriangleIndexVertexArray;

namespace eng {

class MeshCollider : public Collider {
  ENGINE_CLASS(MeshCollider, Collider)
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

  static void bind(Binder<MeshCollider>& b) {
    b.field("vertices", &MeshCollider::vertices);
    b.field("indices", &MeshCollider::indices);
  }

  MeshCollider();
  ~MeshCollider() override;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
  ShapeParameters shapeParameters() const override { return {0, 0, 0, 0}; }
  bool joinsBodies() const override { return false; }

 private:
  // Bullet reads the triangles from these while the shape lives.
  std::vector<float> scaledVertices_;
  std::vector<int> triangleIndices_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace eng
