#pragma once
// Cheap tests that an upright capsule swept without turning (a walker's move) stays clear of a
// shape, so that the move need not ask Bullet, whose sweep costs thousands of instructions a
// shape. They err only towards "may meet": a shape called clear is more than a centimetre from
// the swept capsule all the way, where Bullet's sweep finds no hit.
#include <glm/glm.hpp>

class btCapsuleShape;
class btCollisionObject;
class btCollisionShape;
class btMatrix3x3;

namespace eng {

// `shape` as a capsule whose axis lies along world Y when turned by `basis`, else null.
const btCapsuleShape* uprightCapsule(const btCollisionShape& shape, const btMatrix3x3& basis);

// Whether the upright capsule `mover`, swept from centre `from` to centre `to`, stays clear of
// `other` where it stands.
bool sweepStaysClear(const btCapsuleShape& mover, const glm::vec3& from, const glm::vec3& to,
                     const btCollisionObject& other);

}  // namespace eng
