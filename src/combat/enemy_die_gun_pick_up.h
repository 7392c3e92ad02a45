#pragma once
// The look of a gun dropped by a dead soldier: one of its gun models, picked at random on the
// first frame, grows in (GrowInPickup); its particles' body falls once the growth starts.
#include <vector>

#include "combat/grow_in_pickup.h"

namespace eng {
class Rigidbody;
}

class EnemyDieGunPickUp : public GrowInPickup {
  ENGINE_CLASS(EnemyDieGunPickUp, GrowInPickup)

  std::vector<eng::Ref<eng::GameObject>> Guns;  // the models, inactive
  eng::Ref<eng::Rigidbody> ParticlesRigidBody;  // kinematic until the growth starts

  static void bind(eng::Binder<EnemyDieGunPickUp>& b);

 protected:
  void showModel() override;
  void onGrowthStart() override;
};
