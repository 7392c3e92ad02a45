#pragma once
// The primitive shapes' triangles (positions and normals, object space), sized as the engine's
// colliders of the same name: a unit box, a sphere of radius 0.5, a capsule and a cylinder 2 high
// with radius 0.5 along Y, a 10 by 10 plane facing up and a unit quad facing -Z.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace eng::window {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Closed shapes wind counter-clockwise seen from outside (so back faces can be culled); the plane
// and the quad are seen from both sides.
std::vector<MeshVertex> shapeTriangles(MeshShape shape);
bool isClosedShape(MeshShape shape);

// Flat-shaded triangles of an indexed mesh (a mesh collider's); indices out of range are skipped.
std::vector<MeshVertex> meshTriangles(const std::vector<glm::vec3>& vertices,
                                      const std::vector<int>& indices);

}  // namespace eng::window
