#pragma once
// The boxes the physics queries cull static level geometry by, bucketed in square tiles of the
// ground plane. Baking the navigation grid asks here first and leaves out the rays and overlap
// tests that could meet no static geometry: they would find nothing, so the bake is the same.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace kit {

class GeometryBoxes {
 public:
  // Tiles of `tile` metres, `columns` along x and `rows` along z from `origin` (x, z). Spheres
  // asked about have radii of at most `reach`. A point outside the tiles may meet anything.
  GeometryBoxes(const glm::vec2& origin, float tile, int columns, int rows, float reach);

  void add(const glm::vec3& low, const glm::vec3& high);

  // Some box holds the vertical line through (x, z).
  bool mayMeetVertical(float x, float z) const;
  // Some box meets the box round the sphere.
  bool mayMeetSphere(const glm::vec3& centre, float radius) const;

 private:
  struct Box {
    glm::vec3 low, high;
  };
  // The tile holding (x, z), -1 outside them all.
  int tileAt(float x, float z) const;

  glm::vec2 origin_;
  float tile_;
  int columns_, rows_;
  float reach_;
  std::vector<Box> boxes_;
  std::vector<std::vector<uint32_t>> tiles_;  // each tile: the boxes within reach of it
};

}  // namespace kit
