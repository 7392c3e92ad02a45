/*
 * Puts a drone to sleep and wakes it by swapping which of the two, drone or activator, is the
 * other's parent. That parenthood also serves as the record of the state, read through holdsDrone.
 * A check at activation and the trigger events choose between Activate and Deactivate, and both
 * ways of being awake go through scheduleAttack.
 */
#include "combat/ai_activator.h"

#include <algorithm>

#include "combat/droid_health.h"
#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_behaviour.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

ENGINE_REGISTER(AIActivator)

namespace {
constexpr float kAwakeGrowth =
    1.1f;  // the sphere's radius while the drone is awake, × activeRadius
constexpr float kAttackDelay = 0.5f;  // seconds from waking to the attack
const char* const kPlayerTag = "Player";
}  // namespace

void AIActivator::bind(eng::Binder<AIActivator>& b) {
  b.field("targetCharacter", &AIActivator::targetCharacter).optional();
  b.field("sphereCollider", &AIActivator::sphereCollider).optional();
  b.field("activeRadius", &AIActivator::activeRadius);
  b.field("_DroidHealth", &AIActivator::_DroidHealth).optional();
  b.field("AIComponent", &AIActivator::AIComponent).optional();
  b.method("Activate", &AIActivator::Activate);
  b.method("Deactivate", &AIActivator::Deactivate);
  b.method("ActivateAttack", &AIActivator::ActivateAttack);
}

void AIActivator::onActivate() {
  // Once the target is known, later activations skip this block, so a radius already grown by
  // Activate is not taken for the resting one: 10 grown to 11 would otherwise grow to 12.1 at the
  // next waking.
  if (!targetCharacter) {
    if (eng::GameObject* parent = gameObject().parent()) targetCharacter = parent;
    sphereCollider = getComponent<eng::SphereCollider>();
    if (eng::SphereCollider* sphere = sphereCollider.get()) activeRadius = sphere->radius;
  }
  // Covers a player who is already inside when the activator starts, by querying physics instead
  // of waiting for an enter event.
  if (!playerInside())
    Deactivate();
  else
    scheduleAttack();
}

// The trigger's centre in the world, and its radius as the world scales it.
bool AIActivator::playerInside() const {
  const eng::SphereCollider* sphere = sphereCollider.get();
  // Without a sphere the player counts as outside, so the drone is put to sleep.
  if (!sphere) return false;
  const glm::mat4 world = transform().worldMatrix();
  const glm::vec3 center(world * glm::vec4(sphere->center, 1));
  // The length of each of the first three matrix columns is the scale along that axis, and the
  // largest one counts: scale (1, 2, 1) with radius 5 searches 10 metres around the centre.
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  const std::vector<eng::Collider*> found =
      eng::Physics::OverlapSphere(center, sphere->radius * scale);
  return std::any_of(found.begin(), found.end(),
                     [](const eng::Collider* c) { return c->gameObject().tag() == kPlayerTag; });
}

bool AIActivator::holdsDrone() const {
  const eng::GameObject* drone = targetCharacter.get();
  return drone && drone->parent() == &gameObject();
}

void AIActivator::Deactivate() {
  eng::GameObject* drone = targetCharacter.get();
  if (!drone) return;
  // When the drone is already held, its parent is the activator, and the swap would make the
  // activator its own parent.
  if (!holdsDrone()) {
    // The activator has to leave the drone before the drone goes under it; the other order would
    // make each the parent of the other.
    gameObject().setParent(drone->parent());
    drone->setParent(&gameObject());
  }
  // Switched off only after the activator has moved out from under it, so the activator does not
  // go inactive along with the drone and can still notice the player.
  drone->setActive(false);
  if (eng::SphereCollider* sphere = sphereCollider.get()) sphere->radius = activeRadius;
}

void AIActivator::Activate() {
  eng::GameObject* drone = targetCharacter.get();
  if (!drone) return;
  // The reverse swap: the drone first takes the activator's place in the hierarchy, and only then
  // can the activator go beneath it.
  drone->setParent(gameObject().parent());
  drone->setActive(true);
  gameObject().setParent(drone);
  // Computed from activeRadius and not from the current radius, so repeated wakings do not add up.
  if (eng::SphereCollider* sphere = sphereCollider.get())
    sphere->radius = activeRadius * kAwakeGrowth;
  scheduleAttack();
}

void AIActivator::scheduleAttack() {
  const DroidHealth* health = _DroidHealth.get();
  // A drone with no DroidHealth assigned counts as alive and attacks.
  if (!(health && health->dead)) invoke(&AIActivator::ActivateAttack, kAttackDelay);
}

void AIActivator::ActivateAttack() {
  if (drones::DroneAI* ai = AIComponent.get())
    if (drones::DroneBehaviour* attack = ai->onSpottedBehaviour.get()) attack->setEnabled(true);
}

void AIActivator::onTriggerEnter(eng::Collider& other) {
  // While the drone is awake holdsDrone is false, so another player collider entering does not
  // schedule a second attack.
  if (other.gameObject().tag() == kPlayerTag && holdsDrone()) Activate();
}

void AIActivator::onTriggerExit(eng::Collider& other) {
  if (other.gameObject().tag() == kPlayerTag) Deactivate();
}
