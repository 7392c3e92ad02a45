#pragma once
// An object's position, rotation and scale in world space, as the physics world reads them.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/object.h"

namespace eng {

struct WorldPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // the product of the local scales up the hierarchy (never sheared)
};

inline WorldPose worldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition, t.localRotation, t.localScale};
  glm::vec3 scale = t.localScale;
  for (GameObject* p = t.parent(); p; p = p->transform().parent())
    scale *= p->transform().localScale;
  return {t.position(), t.rotation(), scale};
}

// True when two poses differ by more than float noise (a round trip through a parent's matrix).
inline bool poseMoved(const WorldPose& a, const WorldPose& b) {
  constexpr float kPositionTolerance = 1e-5f;
  constexpr float kRotationTolerance = 1e-7f;
  glm::vec3 d = a.position - b.position;
  return glm::dot(d, d) > kPositionTolerance * kPositionTolerance ||
         1.0f - std::abs(glm::dot(a.rotation, b.rotation)) > kRotationTolerance;
}

}  // namespace eng
