/*
 * Measures and changes headings on the horizontal plane and finds the middle of a body.
 * turnTowards works with yaw angles, horizontalAngle with a flat dot product; both answer 0 when a
 * given direction has almost no horizontal part.
 */
#include "platform/kit/common/facing.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_body.h"
#include "platform/runtime/object.h"

namespace kit {

namespace {

constexpr float kMinLength = 1e-5f;

float yawOf(const glm::vec3& direction) {
  return std::atan2(direction.x, direction.z);  // 0 along +Z, positive towards +X
}

}  // namespace

float turnTowards(eng::Transform& transform, const glm::vec3& direction, float maxDegrees) {
  if (glm::length(glm::vec2(direction.x, direction.z)) < kMinLength) return 0;
  const glm::vec3 forward = transform.forward();
  const float current = yawOf(forward);
  float delta = yawOf(direction) - current;
  // Picks the short way round: from 170 to -170 degrees the raw difference of -340 becomes 20.
  delta = std::remainder(delta, 2 * glm::pi<float>());  // -pi..pi
  const float maxTurn = glm::radians(std::max(maxDegrees, 0.0f));
  const float turn = std::clamp(delta, -maxTurn, maxTurn);
  // The rotation is rebuilt from yaw alone, so pitch and roll are dropped.
  transform.setRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
  return glm::degrees(std::abs(delta - turn));
}

float horizontalAngle(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec2 p(a.x, a.z), q(b.x, b.z);
  const float lengths = glm::length(p) * glm::length(q);
  if (lengths < kMinLength) return 0;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(p, q) / lengths, -1.0f, 1.0f)));
}

glm::vec3 bodyMiddle(const eng::GameObject& object) {
  const eng::Collider* body = object.getComponent<eng::CharacterBody>();
  if (!body) body = object.getComponent<eng::CapsuleCollider>();
  if (!body) return object.transform().position();
  return glm::vec3(object.transform().worldMatrix() * glm::vec4(body->center, 1));
}

}  // namespace kit
