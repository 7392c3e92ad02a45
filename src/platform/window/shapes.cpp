/*
 * Builds triangle lists for the primitive shapes and for indexed meshes. shapeTriangles picks a
 * builder, which appends to one output vector: flat faces go through quad, curved ones through
 * lathe, which spins a profile around Y. There is no index buffer, so three vertices in a row form
 * a triangle and shared corners are repeated, with the normal their own face needs.
 */
#include "platform/window/shapes.h"

#include <cmath>
#include <numbers>

namespace eng::window {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 20;

// Splits the quad along a-c, so the corners must be given in order around the edge. The normal is
// stored as passed, not derived from that order.
void quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          glm::vec3 n) {
  out.insert(out.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
}

void box(std::vector<MeshVertex>& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0);
      n[axis] = sign;
      // u and v follow the axis in cyclic order, so u cross v points along +axis. For axis 0 they
      // are Y and Z, and the positive face winds correctly as listed; the negative one needs the
      // reverse order.
      glm::vec3 u(0), v(0);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = n * 0.5f;
      // Counter-clockwise seen from outside, as for every closed shape here.
      if (sign > 0) {
        quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
      } else {
        quad(out, c - u + v, c + u + v, c + u - v, c - u - v, n);
      }
    }
  }
}

// A surface of revolution around Y from a profile of (radius, height) points, smooth normals.
void lathe(std::vector<MeshVertex>& out, const std::vector<glm::vec2>& profile,
           const std::vector<glm::vec2>& normals) {
  // Profiles must run from low to high, since the winding below faces outward only then, and
  // normals needs one entry per profile point.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
      const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      auto at = [&](size_t k, float a) {
        const glm::vec3 dir(std::cos(a), 0, std::sin(a));
        return MeshVertex{dir * profile[k].x + glm::vec3(0, profile[k].y, 0),
                          glm::normalize(dir * normals[k].x + glm::vec3(0, normals[k].y, 0))};
      };
      const MeshVertex p00 = at(i, a0), p01 = at(i, a1), p10 = at(i + 1, a0), p11 = at(i + 1, a1);
      out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
    }
  }
}

void roundedColumn(std::vector<MeshVertex>& out, float halfStraight) {
  std::vector<glm::vec2> profile, normals;
  constexpr int kRings = 8;
  for (int i = 0; i <= kRings; ++i) {  // bottom cap, from the pole up
    const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / kRings;
    profile.push_back({0.5f * std::cos(a), -halfStraight + 0.5f * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  // Starts at the radius where the bottom cap ended, so lathe joins the two rims with a band 2 *
  // halfStraight high. For 0.5 that is a wall from -0.5 to 0.5; for 0 it has no height and a
  // sphere remains.
  for (int i = 0; i <= kRings; ++i) {  // top cap
    const float a = kPi / 2 * static_cast<float>(i) / kRings;
    profile.push_back({0.5f * std::cos(a), halfStraight + 0.5f * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  lathe(out, profile, normals);
}

void cylinder(std::vector<MeshVertex>& out) {
  lathe(out, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}});
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
    const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const glm::vec3 down(0, -1, 0), up(0, 1, 0);
    const glm::vec3 r0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0));
    const glm::vec3 r1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
    // Caps have vertices of their own with vertical normals, which keeps the rim sharp. The upper
    // fan swaps r0 and r1 so that it faces up.
    out.insert(out.end(), {{down, down}, {r0 + down, down}, {r1 + down, down}});
    out.insert(out.end(), {{up, up}, {r1 + up, up}, {r0 + up, up}});
  }
}

}  // namespace

std::vector<MeshVertex> shapeTriangles(MeshShape shape) {
  std::vector<MeshVertex> out;
  switch (shape) {
    case MeshShape::Box:
      box(out);
      break;
    case MeshShape::Sphere:
      roundedColumn(out, 0);
      break;
    case MeshShape::Capsule:
      roundedColumn(out, 0.5f);
      break;
    case MeshShape::Cylinder:
      cylinder(out);
      break;
    case MeshShape::Plane:
      quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
      break;
    case MeshShape::Quad:
      quad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      break;
  }
  return out;
}

bool isClosedShape(MeshShape shape) {
  return shape != MeshShape::Plane && shape != MeshShape::Quad;
}

std::vector<MeshVertex> meshTriangles(const std::vector<glm::vec3>& vertices,
                                      const std::vector<int>& indices) {
  std::vector<MeshVertex> out;
  auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); };
  // Testing i + 2 drops one or two left-over indices and copes with an empty list, where size() -
  // 2 would wrap.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
    const glm::vec3 a = vertices[static_cast<size_t>(indices[i])];
    const glm::vec3 b = vertices[static_cast<size_t>(indices[i + 1])];
    const glm::vec3 c = vertices[static_cast<size_t>(indices[i + 2])];
    glm::vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has a zero cross product, which normalize would turn into NaN.
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    out.insert(out.end(), {{a, n}, {b, n}, {c, n}});
  }
  return out;
}

}  // namespace eng::window
