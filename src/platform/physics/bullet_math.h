/*
 * Copies values field by field between the two libraries, so a result shares no storage with its
 * argument.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/world_pose.h"

namespace eng {

inline btVector3 toBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 toGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat toGlm(const btQuaternion& q) {
  // glm's constructor takes w first, Bullet's takes it last.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The pose's scale is left out, since a btTransform here holds only rotation and position; shapes
// take scale when they are made.
inline btTransform toBt(const WorldPose& pose) {
  return btTransform(toBt(pose.rotation), toBt(pose.position));
}

}  // namespace eng
