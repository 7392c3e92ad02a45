#include "platform/physics/sweep_clearance.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"

namespace eng {

namespace {

// Well above Bullet's tolerances for a convex sweep, well below a walker's size.
constexpr float kMargin = 0.01f;  // metres

template <typename Vec>
float squaredDistanceToSegment(const Vec& p, const Vec& start, const Vec& along) {
  const float length2 = glm::dot(along, along);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - start, along) / length2, 0.0f, 1.0f) : 0;
  const Vec gap = p - (start + along * t);
  return glm::dot(gap, gap);
}

// The squared distance from `p` to the parallelogram `corner` + u·`a` + v·`b` (u, v in [0, 1]):
// to its inside when `p` projects there, else to the nearest of its edges.
float squaredDistanceToParallelogram(const glm::vec3& p, const glm::vec3& corner,
                                     const glm::vec3& a, const glm::vec3& b) {
  float best = std::min(
      {squaredDistanceToSegment(p, corner, a), squaredDistanceToSegment(p, corner + b, a),
       squaredDistanceToSegment(p, corner, b), squaredDistanceToSegment(p, corner + a, b)});
  const float aa = glm::dot(a, a), ab = glm::dot(a, b), bb = glm::dot(b, b);
  const float det = aa * bb - ab * ab;
  if (det <= 1e-6f * aa * bb) return best;  // flat: its edges are all of it
  const glm::vec3 w = p - corner;
  const float wa = glm::dot(w, a), wb = glm::dot(w, b);
  const float u = (bb * wa - ab * wb) / det, v = (aa * wb - ab * wa) / det;
  if (u >= 0 && u <= 1 && v >= 0 && v <= 1) {
    const glm::vec3 gap = w - a * u - b * v;
    best = std::min(best, glm::dot(gap, gap));
  }
  return best;
}

}  // namespace

const btCapsuleShape* uprightCapsule(const btCollisionShape& shape, const btMatrix3x3& basis) {
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return nullptr;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  return capsule.getUpAxis() == 1 && basis == btMatrix3x3::getIdentity() ? &capsule : nullptr;
}

bool sweepStaysClear(const btCapsuleShape& mover, const glm::vec3& from, const glm::vec3& to,
                     const btCollisionObject& other) {
  const btTransform& pose = other.getWorldTransform();
  // Two upright capsules meet only where their axes come within both radii across the ground.
  if (const btCapsuleShape* capsule = uprightCapsule(*other.getCollisionShape(), pose.getBasis())) {
    const glm::vec2 start(from.x, from.z);
    const glm::vec2 at(pose.getOrigin().x(), pose.getOrigin().z());
    const float clear = mover.getRadius() + capsule->getRadius() + kMargin;
    return squaredDistanceToSegment(at, start, glm::vec2(to.x, to.z) - start) > clear * clear;
  }
  // Anything else lies within its bounding sphere; the mover's axis sweeps a parallelogram.
  btVector3 localCentre;
  btScalar radius;
  other.getCollisionShape()->getBoundingSphere(localCentre, radius);
  const glm::vec3 halfAxis(0, mover.getHalfHeight(), 0);
  const float clear = mover.getRadius() + radius + kMargin;
  return squaredDistanceToParallelogram(toGlm(pose * localCentre), from - halfAxis, 2.0f * halfAxis,
                                        to - from) > clear * clear;
}

}  // namespace eng
