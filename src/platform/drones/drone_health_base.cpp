/*
 * Turns damage records into lost health, animator parameters and a flash, and runs the death once
 * health is used up. Both SendDamage and ApplyDamage go through the virtual OnDamage, so an
 * override sees every blow they deliver. The component's enabled flag matters: onFrame does the
 * regenerating and fading, and death turns it off.
 */
#include "platform/drones/drone_health_base.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/drones/drone_ai.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(drones::DroneHealthBase)

namespace drones {

void DroneHealthBase::bind(eng::Binder<DroneHealthBase>& b) {
  b.field("maxHealth", &DroneHealthBase::maxHealth);
  b.field("health", &DroneHealthBase::health);
  b.field("invincible", &DroneHealthBase::invincible);
  b.field("dead", &DroneHealthBase::dead);
  b.field("componentBased", &DroneHealthBase::componentBased);
  b.field("regenerationSpeed", &DroneHealthBase::regenerationSpeed);
  b.field("lastDamageTime", &DroneHealthBase::lastDamageTime);
  b.field("animator", &DroneHealthBase::animator).optional();
  b.field("damageUpdateSpeed", &DroneHealthBase::damageUpdateSpeed);
  b.field("debrisLifetime", &DroneHealthBase::debrisLifetime);
  b.method("ApplyDamage", &DroneHealthBase::ApplyDamage);
  b.method("OnDeath", &DroneHealthBase::OnDeath);
  b.method("RemoveDebris", &DroneHealthBase::RemoveDebris);
  b.method("flash", &DroneHealthBase::flash);
}

void DroneHealthBase::OnDamage(DamageMessage& damage) {
  // Written as a negated comparison so that a NaN amount is refused along with zero and negative
  // ones.
  if (invincible || dead || !(damage.amount > 0) || componentBased) return;
  health -= damage.amount;
  lastDamageTime = static_cast<float>(world().time.gameTime);
  if (eng::Animator* a = animator.get()) {
    // The inverse rotation takes the world direction into the drone's frame: a blow travelling
    // along its local z axis gives 0 for damageDirX and 1 for damageDirY, whichever way the drone
    // is turned.
    const glm::vec3 local =
        glm::inverse(transform().rotation()) * damage.direction;  // the drone's own frame
    a->SetFloat("damageDirX", local.x);
    a->SetFloat("damageDirY", local.z);
    a->SetTrigger("damage");
  }
  flash_ = 1;
  // Regeneration runs in onFrame, so a component that was disabled has to be enabled for it.
  if (regenerationSpeed > 0) setEnabled(true);
  if (health <= 0) {
    health = 0;
    // Set before OnDeath, so any damage that arrives during the death is refused above and cannot
    // start it again.
    dead = true;
    setEnabled(false);
    OnDeath();
  }
}

void DroneHealthBase::ApplyDamage(float amount) {
  DamageMessage damage;
  damage.amount = amount;
  OnDamage(damage);
}

void DroneHealthBase::OnDeath() {
  dead = true;
  for (DroneAI* ai : gameObject().getComponentsInChildren<DroneAI>(true)) ai->SwitchOff();
  if (auto* body = getComponent<eng::Rigidbody>()) {
    // A kinematic body ignores gravity, so both settings must change for the wreck to fall.
    body->isKinematic = false;
    body->useGravity = true;
  }
  eng::Log::info("drone destroyed", &gameObject());
  if (debrisLifetime > 0) invoke(&DroneHealthBase::RemoveDebris, debrisLifetime);
}

void DroneHealthBase::RemoveDebris() {
  world().destroy(&gameObject());
}

void DroneHealthBase::onFrame() {
  const float dt = world().time.scaledFrameTime;
  // At the default speed of 10 the flash is gone in a tenth of a second.
  flash_ = std::max(0.0f, flash_ - damageUpdateSpeed * dt);
  if (!dead && regenerationSpeed > 0) health = std::min(maxHealth, health + regenerationSpeed * dt);
}

bool SendDamage(eng::GameObject& struck, DamageMessage& damage) {
  auto* receiver = struck.getComponentInParent<DroneHealthBase>();
  if (!receiver) return false;
  receiver->OnDamage(damage);
  return true;
}

}  // namespace drones
