// The primitive shapes' triangles: closed shapes wind one way (their back faces are culled), their
// normals point out, and each shape has the size of the collider of the same name.
#include "platform/window/shapes.h"

#include <gtest/gtest.h>

namespace {

using eng::MeshShape;
using eng::window::MeshVertex;
using eng::window::shapeTriangles;

TEST(Shapes, ClosedShapesWindCounterClockwiseSeenFromOutsideWithOutwardNormals) {
  struct Case {
    MeshShape shape;
    glm::vec3 halfExtent;
  };
  const Case cases[] = {
      {MeshShape::Box, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Capsule, {0.5f, 1, 0.5f}},
      {MeshShape::Cylinder, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ASSERT_TRUE(eng::window::isClosedShape(c.shape));
    const std::vector<MeshVertex> v = shapeTriangles(c.shape);
    ASSERT_EQ(v.size() % 3, 0u);
    glm::vec3 reach(0);
    int facing = 0, triangles = 0;
    for (size_t i = 0; i < v.size(); i += 3) {
      const glm::vec3 n =
          glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
      if (glm::length(n) < 1e-7f) continue;  // a sliver at a pole
      ++triangles;
      const glm::vec3 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
      facing += glm::dot(n, centre) > 0 && glm::dot(n, v[i].normal) > 0;
      for (int k = 0; k < 3; ++k) reach = glm::max(reach, glm::abs(v[i + k].position));
    }
    EXPECT_EQ(facing, triangles) << "every face winds outward and its normal agrees";
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(reach[axis], c.halfExtent[axis], 1e-4f);
  }
  EXPECT_FALSE(eng::window::isClosedShape(MeshShape::Plane));
  EXPECT_FALSE(eng::window::isClosedShape(MeshShape::Quad));
}

}  // namespace
