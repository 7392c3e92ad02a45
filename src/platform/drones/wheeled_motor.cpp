/*
 * Drives a wheeled drone by turning first, rolling second and settling its height last.
 * MoveTowards tries the horizontal move, then asks groundAt for the floor at the new place and
 * either takes that height or undoes the step. Engage only turns on the spot.
 */
#include "platform/drones/wheeled_motor.h"

#include <algorithm>

#include "platform/kit/common/layers.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(drones::WheeledMotor)

namespace drones {

namespace {
constexpr uint32_t kGround = eng::layerBit(kit::layers::Default);
}

void WheeledMotor::bind(eng::Binder<WheeledMotor>& b) {
  b.field("driveAngle", &WheeledMotor::driveAngle).range(0, 180);
  b.field("maxStep", &WheeledMotor::maxStep).positive();
}

bool WheeledMotor::MoveTowards(glm::vec3 goal, float stopDistance, float dt) {
  glm::vec3 across = goal - transform().position();
  across.y = 0;
  const float distance = glm::length(across);
  if (distance <= stopDistance + 1e-3f) return true;
  // Face has turned the body even when this returns, so a drone facing away pivots in place until
  // the angle left is within driveAngle.
  if (Face(goal, dt) > driveAngle) return false;
  const glm::vec3 from = transform().position();
  glm::vec3 forward = transform().forward();
  forward.y = 0;
  advance(glm::normalize(forward) * std::min(speed * dt, distance - stopDistance));
  glm::vec3 to = transform().position();
  if (!groundAt(to, to.y)) to = from;  // an edge: it stays on the ground it has
  transform().setPosition(to);
  return false;
}

float WheeledMotor::Engage(glm::vec3 point, float dt) {
  return Face(point, dt);
}

bool WheeledMotor::groundAt(glm::vec3 at, float& height) const {
  eng::RaycastHit ground;
  // Starting maxStep above, the ray spans both directions: with 0.3 and `at` at height 1 it covers
  // 1.3 down to 0.7.
  if (!eng::Physics::Raycast(at + glm::vec3(0, maxStep, 0), glm::vec3(0, -1, 0), 2 * maxStep,
                             ground, kGround))
    return false;
  height = ground.point.y;
  return true;
}

}  // namespace drones
