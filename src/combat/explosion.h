#pragma once
// An area blast, on activation: the player inside its radius takes the full effectDamage once;
// every other damage receiver but a soldier's (drones, breakable things) takes effectDamage scaled
// by 1 - (d / radius)², once, d being its distance from the centre; rigid bodies are pushed
// sideways, by their horizontal offset times that falloff times effectForce. Soldiers are left to
// the kit's own explosives.
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng
class DamageReceiver;

class Explosion : public eng::Component {
  ENGINE_CLASS(Explosion, eng::Component)

  float effectRadius = 5;  // metres
  float effectDamage = 5;
  float effectForce = 5;
  std::vector<int> effectLayers;              // the layers the blast reaches
  std::vector<eng::Ref<eng::Collider>> hits;  // found at the blast
  eng::Ref<eng::Rigidbody> targetRigidbody;   // of the collider being treated
  eng::Ref<DamageReceiver> targetHealth;      // of the collider being treated

  // 1 at the centre down to 0 at `radius` and beyond; 0 for a radius of 0.
  static float falloff(float distance, float radius);

  static void bind(eng::Binder<Explosion>& b);

 protected:
  void onActivate() override;
};
