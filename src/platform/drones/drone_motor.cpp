/*
 * Gives the concrete motors their shared turning and collision-limited movement. The position is
 * set directly, so the sphere cast in advance is what keeps a drone out of solid things.
 */
#include "platform/drones/drone_motor.h"

#include <algorithm>

#include "platform/kit/common/facing.h"
#include "platform/kit/common/layers.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(drones::DroneMotor)

namespace drones {

namespace {
constexpr float kSkin = 0.05f;  // metres kept between the drone and what stops it
// What stops a drone: level geometry and the player.
constexpr uint32_t kSolid = kit::layers::EnemySight;
}  // namespace

void DroneMotor::bind(eng::Binder<DroneMotor>& b) {
  b.field("speed", &DroneMotor::speed);
  b.field("turnSpeed", &DroneMotor::turnSpeed);
  b.field("radius", &DroneMotor::radius).positive();
  b.field("centerHeight", &DroneMotor::centerHeight);
}

float DroneMotor::Face(glm::vec3 point, float dt) {
  return kit::turnTowards(transform(), point - transform().position(), turnSpeed * dt);
}

float DroneMotor::advance(glm::vec3 step) {
  const float length = glm::length(step);
  // A near-zero step counts as fully travelled, which also avoids dividing by zero below.
  if (length < 1e-6f) return 1;
  const glm::vec3 direction = step / length;
  const glm::vec3 center = transform().position() + glm::vec3(0, centerHeight, 0);
  float allowed = length;
  eng::RaycastHit hit;
  // Casts kSkin further than the step so the gap is kept even at its end. For a step of 0.08 m and
  // a hit at 0.09 m, 0.04 m is allowed and 0.5 returned; a hit nearer than the skin gives 0, never
  // a move backwards.
  if (eng::Physics::SphereCast(center, radius, direction, length + kSkin, hit, kSolid))
    allowed = std::clamp(hit.distance - kSkin, 0.0f, length);
  transform().setPosition(transform().position() + direction * allowed);
  return allowed / length;
}

}  // namespace drones
