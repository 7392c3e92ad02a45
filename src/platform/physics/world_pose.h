#pragma once
// An object's position, rotation and scale in world space, as the physics world reads them.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/runtime/object.h"

namespace eng {

struct WorldPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // the product of the local scales up the hierarchy (never sheared)
};

// The product of the local scales up the hierarchy.
inline glm::vec3 worldScale(const Transform& t) {
  glm::vec3 scale = t.localScale;
  for (GameObject* p = t.parent(); p; p = p->transform().parent())
    scale *= p->transform().localScale;
  return scale;
}

inline WorldPose worldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition, t.localRotation, t.localScale};
  return {t.position(), t.rotation(), worldScale(t)};
}

// An object's world pose, rebuilt through its parent chain only when a local transform along the
// chain changed since the last look (the pose depends on nothing else), so that level geometry
// nested under parents costs a comparison per step, not a product of matrices.
class CachedWorldPose {
 public:
  WorldPose of(const Transform& t) {
    if (!t.parent()) return worldPose(t);  // a root's is its local transform
    size_t i = 0;
    const Transform* at = &t;
    for (; at && i < chain_.size() && chain_[i].holds(*at); ++i) at = parentOf(*at);
    if (!at && i == chain_.size()) return pose_;
    pose_ = worldPose(t);
    chain_.clear();
    for (at = &t; at; at = parentOf(*at))
      chain_.push_back({at->localPosition, at->localRotation, at->localScale});
    return pose_;
  }

 private:
  struct Local {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    bool holds(const Transform& t) const {
      return position == t.localPosition && rotation == t.localRotation && scale == t.localScale;
    }
  };
  static const Transform* parentOf(const Transform& t) {
    return t.parent() ? &t.parent()->transform() : nullptr;
  }

  std::vector<Local> chain_;  // the object's first, then each parent's
  WorldPose pose_;
};

// True when two poses differ by more than float noise (a round trip through a parent's matrix).
inline bool poseMoved(const WorldPose& a, const WorldPose& b) {
  constexpr float kPositionTolerance = 1e-5f;
  constexpr float kRotationTolerance = 1e-7f;
  glm::vec3 d = a.position - b.position;
  if (glm::dot(d, d) > kPositionTolerance * kPositionTolerance) return true;
  // A rotation read back through a parent's matrix is a unit quaternion only to float noise, so
  // its dot product with itself can fall short of 1 by more than the tolerance: equal is unmoved.
  return a.rotation != b.rotation &&
         1.0f - std::abs(glm::dot(a.rotation, b.rotation)) > kRotationTolerance;
}

}  // namespace eng
