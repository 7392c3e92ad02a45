/*
 * Moves a character along a chain of waypoints with a small state machine run once per frame.
 * Patrol takes one of two paths: while the target is out of reach it turns and steps, then returns
 * early; within reach it runs the pause timer. curTime and currentWaypoint carry the state from
 * frame to frame, and rand holds the idle animation chosen ahead for the coming pause.
 */
#include "combat/character_movement_new.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/physics/character_body.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(CharacterMovementNew)

namespace {
constexpr float kArrived = 0.3f;  // metres from a waypoint
}  // namespace

void CharacterMovementNew::bind(eng::Binder<CharacterMovementNew>& b) {
  b.field("waypointsParent", &CharacterMovementNew::waypointsParent);
  b.field("TotalWaypoints", &CharacterMovementNew::TotalWaypoints);
  b.field("patrolSpeed", &CharacterMovementNew::patrolSpeed);
  b.field("loop", &CharacterMovementNew::loop);
  b.field("dampingLook", &CharacterMovementNew::dampingLook);
  b.field("pauseDuration", &CharacterMovementNew::pauseDuration);
  b.field("curTime", &CharacterMovementNew::curTime);
  b.field("currentWaypoint", &CharacterMovementNew::currentWaypoint);
  b.field("character", &CharacterMovementNew::character).optional();
  b.field("IdleAnimations", &CharacterMovementNew::IdleAnimations);
  b.field("WalkAnimation", &CharacterMovementNew::WalkAnimation);
  b.field("thisAnimator", &CharacterMovementNew::thisAnimator).optional();
  b.field("rand", &CharacterMovementNew::rand);
  b.method("Patrol", &CharacterMovementNew::Patrol);
}

void CharacterMovementNew::onFirstFrame() {
  character = getComponent<eng::CharacterBody>();
  thisAnimator = getComponent<eng::Animator>();
  // The count is taken once, so waypoints added later are not walked. waypointsParent must be set
  // by now, as it is used without a check.
  TotalWaypoints = static_cast<int>(waypointsParent->childCount());
}

// The frame that resets the index does not move the character; walking resumes on the next one.
void CharacterMovementNew::onFrame() {
  if (currentWaypoint < TotalWaypoints)
    Patrol();
  else if (loop)
    currentWaypoint = 0;
}

void CharacterMovementNew::play(const std::string& state) {
  if (eng::Animator* animator = thisAnimator.get(); animator && !state.empty())
    animator->Play(state);
}

void CharacterMovementNew::Patrol() {
  eng::Transform& self = transform();
  glm::vec3 target = waypointsParent->child(currentWaypoint)->transform().position();
  // Levelling the target makes the distance purely horizontal, so a waypoint placed higher or
  // lower can still be reached.
  target.y = self.position().y;
  const glm::vec3 offset = target - self.position();
  const float distance = glm::length(offset);
  const float dt = world().time.scaledFrameTime;
  if (distance >= kArrived) {
    play(WalkAnimation);
    // distance is at least kArrived here, so the division cannot be by zero.
    const glm::vec3 direction = offset / distance;
    const glm::quat look = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    // With dampingLook 6 and a frame of 0.02 s the turn covers 0.12 of the remaining angle; the
    // cap at 1 keeps a long frame from turning past the target.
    self.setRotation(glm::slerp(self.rotation(), look, std::min(1.0f, dt * dampingLook)));
    const glm::vec3 step = direction * patrolSpeed * dt;
    if (eng::CharacterBody* body = character.get())
      body->Move(step);
    else
      self.setPosition(self.position() + step);
    return;
  }
  const auto now = static_cast<float>(world().time.gameTime);
  // Zero means no pause is running, so the start time and the animation are set once per pause,
  // not on each frame of it.
  if (curTime == 0) {
    curTime = now;
    if (rand >= 0 && rand < static_cast<int>(IdleAnimations.size()))
      play(IdleAnimations[static_cast<size_t>(rand)]);
  }
  // With pauseDuration 0 this holds on the arrival frame itself, and the next waypoint becomes the
  // target at once.
  if (now - curTime >= pauseDuration) {
    curTime = 0;
    ++currentWaypoint;
    // No idle animations: nothing to draw from, and nothing played at the next pause.
    rand = IdleAnimations.empty() ? 0
                                  : world().randomRange(0, static_cast<int>(IdleAnimations.size()));
  }
}
