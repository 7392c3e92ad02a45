/*
 * Moves a flying drone in two parts per step: a climb or sink towards hover height, then a
 * horizontal move. MoveTowards and Engage both run hover first, so height is held whether the
 * drone travels, has arrived or strafes. Engage also reads what advance returns to notice an
 * obstacle.
 */
#include "platform/drones/flying_motor.h"

#include <algorithm>

#include "platform/kit/common/layers.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(drones::FlyingMotor)

namespace drones {

namespace {
constexpr float kGroundProbe = 50;  // metres: how far below it looks for the ground
constexpr uint32_t kGround = eng::layerBit(kit::layers::Default);
}  // namespace

void FlyingMotor::bind(eng::Binder<FlyingMotor>& b) {
  b.field("hoverHeight", &FlyingMotor::hoverHeight);
  b.field("climbSpeed", &FlyingMotor::climbSpeed);
  b.field("strafeSpeed", &FlyingMotor::strafeSpeed);
  b.field("strafeTime", &FlyingMotor::strafeTime).positive();
}

bool FlyingMotor::MoveTowards(glm::vec3 goal, float stopDistance, float dt) {
  hover(dt);
  glm::vec3 across = goal - transform().position();
  across.y = 0;
  const float distance = glm::length(across);
  if (distance <= stopDistance + 1e-3f) return true;
  Face(goal, dt);
  // Cut to the distance left, so it cannot overshoot: at speed 4 and dt 0.02 with 0.05 m left, it
  // moves 0.05 m, not 0.08.
  const float step = std::min(speed * dt, distance - stopDistance);
  advance(across / distance * step);
  return false;
}

float FlyingMotor::Engage(glm::vec3 point, float dt) {
  hover(dt);
  const float left = Face(point, dt);
  // strafeLeft_ starts at 0, so the first step already flips the sign and the first sweep goes
  // left.
  strafeLeft_ -= dt;
  if (strafeLeft_ <= 0) {
    strafeLeft_ = strafeTime;
    strafeSign_ = -strafeSign_;
  }
  const glm::vec3 step = transform().right() * (strafeSign_ * strafeSpeed * dt);
  if (advance(step) < 1) {  // blocked: the other way from now on
    strafeSign_ = -strafeSign_;
    strafeLeft_ = strafeTime;
  }
  return left;
}

void FlyingMotor::hover(float dt) {
  const glm::vec3 at = transform().position();
  eng::RaycastHit ground;
  // With no ground within the probe it keeps its height.
  if (!eng::Physics::Raycast(at, glm::vec3(0, -1, 0), kGroundProbe, ground, kGround)) return;
  const float wanted = ground.point.y + hoverHeight;
  const float rise = std::clamp(wanted - at.y, -climbSpeed * dt, climbSpeed * dt);
  advance(glm::vec3(0, rise, 0));
}

}  // namespace drones
