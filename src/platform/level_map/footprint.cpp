/*
 * Turns a physics collider into the flat shape it covers when seen from above, along with the
 * height of its top, its layer and whether it is solid or a trigger. footprintOf reads the world
 * matrix, tests for the concrete type and hands an empty Footprint to the helper for that shape,
 * which adds the polygons and sets the top. Box corners and mesh vertices are taken to world space
 * before their height is dropped, so rotation and scale show in the outline.
 */
#include "platform/level_map/footprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/object.h"

namespace level_map {

namespace {

constexpr int kCircleSides = 20;

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero for
// points in line. For (0,0), (1,0), (0,1) it is 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the convex outline of the points, counter-clockwise.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  // Each pass adds a point at most once, so twice the count has room for both chains.
  std::vector<glm::vec2> hull(2 * points.size());
  size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The last point already ends the lower chain, so the walk back starts at the one before it.
  // `lower` keeps this pass from removing points of the first chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The walk back ends by adding the first point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

glm::vec2 ground(const glm::vec3& p) {
  return {p.x, p.z};
}

std::vector<glm::vec2> circle(glm::vec2 centre, float radius) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < kCircleSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

float largest(const glm::vec3& v) {
  return std::max({v.x, v.y, v.z});
}

void addBox(const eng::BoxCollider& box, const glm::mat4& world, Footprint& out) {
  std::vector<glm::vec2> corners;
  // Starting below any height lets a box wholly under zero report its real top, which the default
  // of 0 would hide.
  out.top = -INFINITY;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the side on each axis: i = 5 (binary 101) gives +X, -Y, +Z.
    const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    const glm::vec3 corner = world * glm::vec4(box.center + sign * box.size / 2.0f, 1);
    corners.push_back(ground(corner));
    out.top = std::max(out.top, corner.y);
  }
  out.polygons.push_back(convexHull(std::move(corners)));
}

// A round shape of `radius` (already scaled) reaching `up` metres above its centre.
void addRound(const glm::vec3& centre, float radius, float up, Footprint& out) {
  out.top = centre.y + up;
  out.polygons.push_back(circle(ground(centre), radius));
}

void addMesh(const eng::MeshCollider& mesh, const glm::mat4& world, Footprint& out) {
  out.top = -INFINITY;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::vector<glm::vec2> triangle;
    for (size_t k = 0; k < 3; ++k) {
      const int index = mesh.indices[i + k];
      // A bad index leaves the triangle short of three points, so it is dropped below.
      if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) break;
      const glm::vec3 p = world * glm::vec4(mesh.vertices[index], 1);
      triangle.push_back(ground(p));
      // Heights count before the area test, so upright walls raise the top though they add no
      // polygon.
      out.top = std::max(out.top, p.y);
    }
    // A wall's triangle seen from above is a sliver with no area.
    if (triangle.size() == 3 && std::abs(cross(triangle[0], triangle[1], triangle[2])) > 1e-4f)
      out.polygons.push_back(std::move(triangle));
  }
}

}  // namespace

std::optional<Footprint> footprintOf(const eng::Collider& collider) {
  if (dynamic_cast<const eng::CharacterBody*>(&collider)) return std::nullopt;
  const glm::mat4 world = collider.transform().worldMatrix();
  // The world scale along each local axis: the lengths of the matrix's axis columns.
  const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                        glm::length(glm::vec3(world[2])));
  const glm::vec3 centre = world * glm::vec4(collider.center, 1);
  Footprint out;
  out.layer = collider.gameObject().layer();
  out.fill = collider.actsAsTrigger() ? Fill::Trigger : Fill::Solid;
  if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&collider)) {
    addBox(*box, world, out);
  } else if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(&collider)) {
    const float radius = sphere->radius * largest(scale);
    addRound(centre, radius, radius, out);
  } else if (const auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(&collider)) {
    addRound(centre, capsule->radius * std::max(scale.x, scale.z), capsule->height * scale.y / 2,
             out);
  } else if (const auto* mesh = dynamic_cast<const eng::MeshCollider*>(&collider)) {
    addMesh(*mesh, world, out);
  }
  // Also reached by a collider of none of the four types, so a returned footprint has at least one
  // polygon.
  if (out.polygons.empty()) return std::nullopt;
  return out;
}

}  // namespace level_map
