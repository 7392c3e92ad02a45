#include "platform/kit/navigation/nav_agent.h"

#include <algorithm>

#include "platform/kit/common/facing.h"
#include "platform/kit/navigation/agent_crowd.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/physics/character_body.h"

ENGINE_REGISTER(kit::NavAgent)

namespace kit {

namespace {
// Metres from an intermediate corner at which the agent turns for the next one.
constexpr float kCornerReach = 0.2f;
// How strongly a walking agent steers away from a neighbour, per unit of the neighbour's weight
// (1 in the same place, 0 at `separation`): pushes balance its walk halfway into its space.
constexpr float kSeparationGain = 4;
}  // namespace

void NavAgent::bind(eng::Binder<NavAgent>& b) {
  b.field("speed", &NavAgent::speed);
  b.field("turnSpeed", &NavAgent::turnSpeed);
  b.field("stoppingDistance", &NavAgent::stoppingDistance);
  b.field("gravity", &NavAgent::gravity);
  b.field("isStopped", &NavAgent::isStopped);
  b.field("updateRotation", &NavAgent::updateRotation);
  b.field("separation", &NavAgent::separation);
  b.field("replanDistance", &NavAgent::replanDistance);
  b.method("SetDestination", &NavAgent::SetDestination);
  b.method("ResetPath", &NavAgent::ResetPath);
  b.method("hasDestination", &NavAgent::hasDestination);
  b.method("destination", &NavAgent::destination);
  b.method("pathComplete", &NavAgent::pathComplete);
  b.method("reachedDestination", &NavAgent::reachedDestination);
}

void NavAgent::onCreate() {
  body_ = getComponent<eng::CharacterBody>();
}

void NavAgent::onActivate() {
  world().service<AgentCrowd>().add(*this);
}

void NavAgent::onDeactivate() {
  world().service<AgentCrowd>().remove(*this);
}

bool NavAgent::SetDestination(glm::vec3 destination) {
  const bool same = hasDestination_ && glm::distance(destination, destination_) < replanDistance &&
                    plannedVersion_ == world().service<NavigationGrid>().version();
  if (!same) {
    destination_ = destination;
    hasDestination_ = true;
    plan();
  }
  return complete_;
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  corners_.clear();
  next_ = 0;
  complete_ = false;
}

void NavAgent::plan() {
  NavigationGrid& grid = world().service<NavigationGrid>();
  complete_ = grid.findPath(transform().position(), destination_, corners_);
  plannedVersion_ = grid.version();
  next_ = 0;
}

void NavAgent::onPhysicsStep() {
  eng::CharacterBody* body = body_.get();
  if (!body || !body->isActiveAndEnabled()) return;
  const float dt = eng::Time::kPhysicsStep;
  if (hasDestination_ && plannedVersion_ != world().service<NavigationGrid>().version()) plan();
  glm::vec3 across = isStopped ? glm::vec3(0) : walk(dt);
  if (separation > 0 && across != glm::vec3(0)) across = keepApart(across);
  velocity_ = across / dt;
  if (body->isGrounded() && across == glm::vec3(0)) {
    fallSpeed_ = 0;
    return;  // standing on the ground: nothing to move
  }
  fallSpeed_ = body->isGrounded() ? 0 : fallSpeed_ + gravity * dt;
  body->Move(across - glm::vec3(0, fallSpeed_ * dt, 0));
  if (body->isGrounded()) fallSpeed_ = 0;
}

// The horizontal displacement towards the next corner for this step.
glm::vec3 NavAgent::walk(float dt) {
  const glm::vec3 position = transform().position();
  while (next_ < corners_.size()) {
    const glm::vec3 offset = corners_[next_] - position;
    const float distance = glm::length(glm::vec2(offset.x, offset.z));
    const bool last = next_ + 1 == corners_.size();
    if (distance > (last ? stoppingDistance : kCornerReach)) {
      const glm::vec3 direction = glm::vec3(offset.x, 0, offset.z) / distance;
      if (updateRotation) turnTowards(transform(), direction, turnSpeed * dt);
      return direction * std::min(speed * dt, last ? distance - stoppingDistance * 0.5f : distance);
    }
    ++next_;
  }
  return glm::vec3(0);
}

// The walk bent away from the agents within `separation`, no longer than the walk itself: it
// slows behind one in its way and spreads sideways round a crowd.
glm::vec3 NavAgent::keepApart(const glm::vec3& walking) {
  const glm::vec3 push = world().service<AgentCrowd>().pushAway(*this, separation);
  if (push == glm::vec3(0)) return walking;
  const float length = glm::length(walking);
  const glm::vec3 bent = walking + push * (kSeparationGain * length);
  const float bentLength = glm::length(bent);
  return bentLength > length ? bent * (length / bentLength) : bent;
}

}  // namespace kit
