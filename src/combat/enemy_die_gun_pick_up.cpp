/*
 * Supplies two steps of GrowInPickup: showModel activates a randomly drawn gun, and onGrowthStart
 * releases the particles' body.
 */
#include "combat/enemy_die_gun_pick_up.h"

#include "platform/physics/rigidbody.h"

ENGINE_REGISTER(EnemyDieGunPickUp)

void EnemyDieGunPickUp::bind(eng::Binder<EnemyDieGunPickUp>& b) {
  b.field("Guns", &EnemyDieGunPickUp::Guns);
  b.field("ParticlesRigidBody", &EnemyDieGunPickUp::ParticlesRigidBody).optional();
}

void EnemyDieGunPickUp::showModel() {
  if (Guns.empty()) return;  // no model to show
  const int pick = world().randomRange(0, static_cast<int>(Guns.size()));
  // An entry whose object is gone shows nothing; no second draw is made.
  if (eng::GameObject* gun = Guns[static_cast<size_t>(pick)].get()) gun->setActive(true);
}

void EnemyDieGunPickUp::onGrowthStart() {
  if (eng::Rigidbody* body = ParticlesRigidBody.get()) body->isKinematic = false;
}
