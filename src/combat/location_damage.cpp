/*
 * Routes a hit on one collider to the soldier it belongs to and decides whether a kill was a head
 * shot. receiveDamage unpacks the report into ApplyDamage, which finds the CharacterDamage through
 * AIComponent, sets the kill flags on it, passes the damage and then reads hitPoints to see the
 * outcome. countHeadShot follows only when a head zone's hit leaves no hit points. Apart from
 * this, onContact switches off collisions between zones of living and dead soldiers.
 */
#include "combat/location_damage.h"

#include <fmt/format.h>

#include "combat/character_damage.h"
#include "platform/kit/effects/positional_sound.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "state/kill_count.h"
#include "state/static_variables.h"

ENGINE_REGISTER(LocationDamage)

namespace {
constexpr float kHeadShotRange = 15;  // metres: a kill from farther is no head shot
}  // namespace

void LocationDamage::bind(eng::Binder<LocationDamage>& b) {
  b.field("AIComponent", &LocationDamage::AIComponent).optional();
  b.field("damageMultiplier", &LocationDamage::damageMultiplier);
  b.field("headShot", &LocationDamage::headShot);
  b.field("headShotState", &LocationDamage::headShotState);
  b.field("sloMoKillChance", &LocationDamage::sloMoKillChance).range(0, 1);
  b.field("sloMoTime", &LocationDamage::sloMoTime);
  b.field("thisRigidBody", &LocationDamage::thisRigidBody).optional();
  b.method("ApplyDamage", &LocationDamage::ApplyDamage);
}

// Clearing the flag lets the zone count a head shot again after each activation.
void LocationDamage::onActivate() {
  headShotState = false;
  thisRigidBody = getComponent<eng::Rigidbody>();
}

// Looked up afresh at each call; null when AIComponent is empty or its object has no
// CharacterDamage.
CharacterDamage* LocationDamage::soldier() const {
  const kit::EnemyAI* ai = AIComponent.get();
  return ai ? ai->getComponent<CharacterDamage>() : nullptr;
}

// All zones of one soldier answer with the same object, which is how BlastVictims recognises them
// as one victim. A zone without a soldier stands for itself.
const eng::GameObject* LocationDamage::victim() const {
  const CharacterDamage* body = soldier();
  return body ? &body->gameObject() : &gameObject();
}

void LocationDamage::receiveDamage(const DamageReport& report) {
  ApplyDamage(report.damage, report.attackDir, report.attackerPos, report.attacker, report.isPlayer,
              report.isExplosion);
}

void LocationDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                 eng::Ref<eng::GameObject> attacker, bool isPlayer,
                                 bool isExplosion) {
  CharacterDamage* body = soldier();
  if (!body) {
    eng::Log::error(
        fmt::format("LocationDamage: the hit zone {} has no soldier to pass its {} damage to; "
                    "set AIComponent to the EnemyAI of a soldier that has a CharacterDamage",
                    gameObject().path(), damage),
        &gameObject());
    return;
  }
  if (!isPlayer) {
    // Set for any hit that is not the player's, shots included, and before the damage goes in, so
    // that the mark is in place if this hit kills. damageMultiplier is not applied on this path.
    body->KilledByExplosion = true;
    body->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody,
                      0);
    return;
  }
  const bool headZone = !headShot.empty();
  if (headZone && !body->KilledByHeadShot && !isExplosion) body->KilledByHeadShot = true;
  // With a multiplier of 3, a shot of 20 reaches the soldier as 60.
  body->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                    thisRigidBody, 0);
  // hitPoints has to be read after the damage has been passed on. headShotState stops further hits
  // on the body from counting again.
  if (headZone && !headShotState && body->hitPoints <= 0) countHeadShot(attackerPos, isExplosion);
}

void LocationDamage::countHeadShot(glm::vec3 attackerPos, bool isExplosion) {
  const glm::vec3 here = transform().position();
  // The limit itself is excluded: a kill from exactly 15 m is no head shot.
  if (glm::distance(here, attackerPos) >= kHeadShotRange || isExplosion) return;
  kit::PositionalSound::PlayAt(headShot, here, 0.6f, 0, 1, 1, 500);
  // A chance of 0.25 starts bullet time on about one counted head shot in four.
  if (sloMoKillChance >= world().randomRange(0.0f, 1.0f))
    if (const eng::GameObject* player = AIComponent->player.get())
      if (auto* body = player->getComponent<kit::FirstPersonPlayer>())
        body->StartBulletTime(sloMoTime);
  headShotState = true;
  // A head shot counts with its kill: not once a career run is over.
  const CharacterDamage* body = soldier();
  // Until the career quota is met, each head shot that gets here counts; afterwards only one whose
  // kill was itself counted, so this has to run after the soldier has taken the damage.
  if (!careerQuotaMet() || (body && body->killCounted())) ++StaticVariables::TotalHeadShots;
}

// A living soldier's zones do not collide with a dead one's.
void LocationDamage::onContact(eng::Collider& other) {
  const kit::EnemyAI* mine = AIComponent.get();
  const auto* zone = other.gameObject().getComponent<LocationDamage>();
  // An enabled EnemyAI stands for a living soldier and a disabled one for a dead soldier. The
  // living side's zone does the work, so two living or two dead soldiers change nothing.
  if (!mine || !mine->enabled() || !zone) return;
  const kit::EnemyAI* theirs = zone->AIComponent.get();
  if (!theirs || theirs->enabled()) return;
  auto* own = getComponent<eng::Collider>();
  if (own && own->inPhysicsWorld() && other.inPhysicsWorld())
    eng::Physics::IgnoreCollision(*own, other);
}
