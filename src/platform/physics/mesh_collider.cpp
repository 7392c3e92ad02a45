/*
 * Builds a Bullet triangle mesh shape from the component's vertices and indices once they pass
 * validation. The shape does not own its triangles: it reads them through triangles_, which points
 * into scaledVertices_ and triangleIndices_. Those buffers must therefore stay unchanged for as
 * long as the shape is in use.
 */
#include "platform/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace eng {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() {
  leavePhysicsWorld();
}  // before the triangles go

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) {
  triangles_.reset();
  std::string problem;
  if (indices.empty()) {
    problem = "it has no triangles; give vertices and three indices per triangle";
  } else if (indices.size() % 3 != 0) {
    problem = fmt::format("{} indices is not a multiple of 3; give three indices per triangle",
                          indices.size());
  } else {
    // With 4 vertices the valid indices are 0 to 3. The loop stops at the first bad entry, so that
    // is the one reported.
    for (size_t i = 0; i < indices.size() && problem.empty(); ++i)
      if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
        problem = fmt::format("index {} (entry {}) is outside the {} vertices", indices[i], i,
                              vertices.size());
  }
  if (!problem.empty()) {
    Log::error(fmt::format("MeshCollider has no collision: {}", problem), &gameObject());
    // Bad data still yields a shape, one that nothing collides with, so the caller does not get
    // null.
    return std::make_unique<btEmptyShape>();
  }

  // The object's scale is baked into a copy, so the shape needs no rescaling.
  scaledVertices_.clear();
  scaledVertices_.reserve(vertices.size() * 3);
  for (const glm::vec3& v : vertices) {
    glm::vec3 s = v * scale;
    scaledVertices_.insert(scaledVertices_.end(), {s.x, s.y, s.z});
  }
  triangleIndices_ = indices;
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangleIndices_.size() / 3), triangleIndices_.data(), 3 * sizeof(int),
      static_cast<int>(vertices.size()), scaledVertices_.data(), 3 * sizeof(float));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
  constexpr float kMeshMargin = 0.01f;  // thin: level surfaces stay where they were modelled
  shape->setMargin(kMeshMargin);
  return shape;
}

}  // namespace eng

ENGINE_REGISTER(eng::MeshCollider)
