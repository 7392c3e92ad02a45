#pragma once
// One hit zone of an enemy soldier (head, chest, limbs), on the zone's collider. The player's
// damage is multiplied by the zone's factor; a zone with a head-shot clip is a head zone, whose
// killing shot from closer than 15 m counts a head shot. Hits not from the player pass on
// unchanged and mark the soldier as not killed by the player. Every hit goes on to the soldier's
// CharacterDamage, found next to the zone's EnemyAI.
#include <string>

#include "core/damage_receiver.h"
#include "platform/physics/collision_listener.h"

namespace kit {
class EnemyAI;
}
class CharacterDamage;

class LocationDamage : public DamageReceiver, public eng::CollisionListener {
  ENGINE_CLASS(LocationDamage, DamageReceiver)

  eng::Ref<kit::EnemyAI> AIComponent;  // the soldier this zone belongs to
  float damageMultiplier = 1;
  std::string headShot;        // clip; set on head zones only
  bool headShotState = false;  // this head zone has counted its head shot
  float sloMoKillChance = 0;
  float sloMoTime = 0.9f;
  eng::Ref<eng::Rigidbody> thisRigidBody;  // on activation: the zone's own

  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                   eng::Ref<eng::GameObject> attacker, bool isPlayer, bool isExplosion);
  void receiveDamage(const DamageReport& report) override;
  const eng::GameObject* victim() const override;

  static void bind(eng::Binder<LocationDamage>& b);

 protected:
  void onActivate() override;
  void onContact(eng::Collider& other) override;

 private:
  CharacterDamage* soldier() const;
  void countHeadShot(glm::vec3 attackerPos, bool isExplosion);
};
