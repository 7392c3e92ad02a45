/*
 * Looks for the target at intervals and stores the result, so callers of seesTarget between looks
 * get the last answer without a new ray cast. A look tests, from cheap to costly, the target's
 * condition, range, angle and line of sight. A failed look leaves the last seen position and time
 * alone, which is what a search can go by.
 */
#include "platform/drones/drone_sight.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/common/facing.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(drones::DroneSight)

namespace drones {

namespace {

bool isWithin(const eng::GameObject& object, const eng::GameObject& root) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void DroneSight::bind(eng::Binder<DroneSight>& b) {
  b.field("target", &DroneSight::target).optional();
  b.field("targetHeight", &DroneSight::targetHeight);
  b.field("sightRange", &DroneSight::sightRange);
  b.field("fieldOfView", &DroneSight::fieldOfView).range(0, 360);
  b.field("sightInterval", &DroneSight::sightInterval).positive();
  b.method("seesTarget", &DroneSight::seesTarget);
  b.method("lastSeenPosition", &DroneSight::lastSeenPosition);
  b.method("Look", &DroneSight::Look);
}

glm::vec3 DroneSight::aimPoint() const {
  const eng::GameObject* t = target.get();
  if (!t) return lastSeen_;
  return kit::bodyMiddle(*t) + glm::vec3(0, targetHeight, 0);
}

void DroneSight::onPhysicsStep() {
  nextLook_ -= eng::Time::kPhysicsStep;
  if (nextLook_ > 0) return;
  // Carries the overshoot into the next wait: at -0.01 with an interval of 0.2 the next look is
  // due in 0.19 s. The floor of 0 stops a debt building up when the interval is shorter than a
  // physics step.
  nextLook_ = std::max(nextLook_ + sightInterval, 0.0f);
  Look();
}

void DroneSight::onDeactivate() {
  sees_ = false;
  nextLook_ = 0;  // looks at once when it wakes again
}

void DroneSight::Look() {
  const eng::GameObject* t = target.get();
  const auto* player = t ? t->getComponent<kit::FirstPersonPlayer>() : nullptr;
  sees_ = t && t->activeInHierarchy() && !(player && player->isDead()) && inSight(*t);
  if (sees_) {
    lastSeen_ = t->transform().position();
    lastSeenTime_ = world().time.gameTime;
  }
}

bool DroneSight::inSight(const eng::GameObject& t) const {
  const glm::vec3 from = transform().position();
  const glm::vec3 offset = aimPoint() - from;
  const float distance = glm::length(offset);
  if (distance > sightRange) return false;
  if (distance < 1e-4f) return true;
  // The field is split evenly about the facing, so 90 allows 45 degrees to each side; 360 skips
  // the test.
  if (fieldOfView < 360 && kit::horizontalAngle(transform().forward(), offset) > fieldOfView / 2)
    return false;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(from, offset / distance, distance, hit, kit::layers::EnemySight))
    return true;
  // The ray may strike a child of the target, such as a limb's collider, so the parents are
  // searched too.
  return isWithin(*hit.object, t);
}

}  // namespace drones
