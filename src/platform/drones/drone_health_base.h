#pragma once
// A drone's hit points. Damage records arrive through OnDamage (SendDamage finds the receiver of a
// struck collider); when the health reaches 0 the drone is dead and OnDeath runs once. A game may
// derive from it to filter damage or replace the death; the package's own death switches the
// drone's AI off, lets the wreck fall and removes it after debrisLifetime.
//
// While enabled it regenerates (regenerationSpeed) and fades the damage flash (flash()); at death
// it is disabled.
#include "platform/drones/damage_message.h"
#include "platform/runtime/component.h"

namespace eng {
class Animator;
}

namespace drones {

class DroneHealthBase : public eng::Component {
  ENGINE_CLASS(DroneHealthBase, eng::Component)

  float maxHealth = 100;  // hit points
  float health = 100;     // hit points
  bool invincible = false;
  bool dead = false;
  bool componentBased = false;  // its parts take the damage, not this whole
  float regenerationSpeed = 0;  // hit points per second while alive; 0 none
  float lastDamageTime = -1;    // game time of the last blow taken; -1 none
  // When set: float parameters "damageDirX" and "damageDirY" (the blow's direction in the drone's
  // frame, its x and z) and the trigger "damage" at each blow taken.
  eng::Ref<eng::Animator> animator;
  float damageUpdateSpeed = 10;  // how fast the damage flash fades, per second
  float debrisLifetime = 5;      // seconds the package's death leaves the wreck; 0 keeps it

  // Takes the blow unless invincible, dead, component-based or of no amount.
  virtual void OnDamage(DamageMessage& damage);
  // Once, when the health reaches 0.
  virtual void OnDeath();
  // A blow of `amount` and kind None, from no one: scene events and the console.
  void ApplyDamage(float amount);
  // 1 at a blow, fading to 0 at damageUpdateSpeed per second.
  float flash() const { return flash_; }
  void RemoveDebris();

  static void bind(eng::Binder<DroneHealthBase>& b);

 protected:
  void onFrame() override;

 private:
  float flash_ = 0;
};

// Sends `damage` to the drone `struck` belongs to (the first DroneHealthBase on it or above it);
// false when it is no drone's.
bool SendDamage(eng::GameObject& struck, DamageMessage& damage);

}  // namespace drones
