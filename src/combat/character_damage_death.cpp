// A soldier's death: the ragdoll (counted, pickups dropped) or the dead-body replacement, and the
// frame handler that switches a ragdoll soldier between its animated and its ragdoll pose.
#include "combat/character_damage.h"
#include "combat/enemy_spawner.h"
#include "combat/gift_pick_up_activator.h"
#include "platform/anim/animator.h"
#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/effects/positional_sound.h"
#include "platform/kit/enemies/body_remover.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_attack.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/kit/enemies/kit_enemy_spawner.h"
#include "platform/kit/navigation/nav_agent.h"
#include "platform/kit/player/player_walker.h"
#include "platform/kit/weapons/stuck_arrow.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/scenes.h"
#include "state/kill_count.h"

namespace {

constexpr glm::vec3 kUp(0, 1, 0);
constexpr float kPushBelow = 2.5f;   // metres under the attacker the ragdoll is pushed from
constexpr float kDropBelow = 1;      // metres under the gun in hand a pickup appears
constexpr float kDropAhead = 0.45f;  // metres ahead of the soldier
constexpr float kPushCastRadius = 0.2f;
constexpr float kPushCastLength = 750;

glm::vec3 directionOrZero(glm::vec3 offset) {
  const float length = glm::length(offset);
  // Two points that practically coincide give no direction, and so no push, instead of a division
  // by zero.
  return length > 1e-5f ? offset / length : glm::vec3(0);
}

void playDeathSound(const std::string& clip, glm::vec3 at) {
  if (!clip.empty()) kit::PositionalSound::PlayAt(clip, at, 1, 1, 1, 1, 500);
}

// The player's capsule, while the player is in play; nullptr otherwise.
eng::Collider* playerCapsule(const kit::EnemyAI& ai) {
  const eng::GameObject* player = ai.player.get();
  const auto* walker = player ? player->getComponent<kit::PlayerWalker>() : nullptr;
  // An inactive player has no capsule to protect from the body, so callers get null and
  // ignorePlayer skips the pair.
  if (!walker || !walker->gameObject().activeInHierarchy()) return nullptr;
  return walker->capsuleCollider.get();
}

void ignorePlayer(eng::Collider& collider, eng::Collider* capsule) {
  // The pair is set only when both colliders are in the physics world; a null capsule is accepted
  // so that callers need not test for it.
  if (capsule && collider.inPhysicsWorld() && capsule->inPhysicsWorld())
    eng::Physics::IgnoreCollision(collider, *capsule);
}

}  // namespace

// The soldier leaves the live lists and stops thinking, moving and firing.
void CharacterDamage::leavePlay() {
  kit::EnemyAI& me = ai();
  world().service<kit::EnemyRegistry>().Unregister(me);
  // Only spawned soldiers are on spawner lists. Either spawner may be empty, so each is tested
  // separately.
  if (me.spawned) {
    if (kit::KitEnemySpawner* spawner = me.kitSpawner.get()) spawner->UnregisterSpawned(&me);
    if (EnemySpawner* spawner = enemySpawner.get()) spawner->UnregisterSpawnedNPC(&me);
  }
  me.stopSequences();
  if (kit::NavAgent* agent = me.navAgent.get()) agent->setEnabled(false);
}

void CharacterDamage::configureBodyRemover() {
  // For a ragdoll this is the soldier's own remover; Die first repoints the field to the one on
  // the replacement body.
  kit::BodyRemover* remover = RemoveBodyComponent.get();
  if (!remover) return;
  remover->setEnabled(removeBody);
  if (removeBody) remover->stayTime = bodyStayTime;
}

void CharacterDamage::RagDollDie(eng::Ref<eng::Rigidbody> hitBody, float bodyForce) {
  kit::EnemyAI& me = ai();
  playDeathSound(dieSound, transform().position());
  leavePlay();
  if (auto* marker = getComponent<hud::HudIndicatorElement>()) marker->setEnabled(false);
  if (eng::Animator* animator = me.animator.get()) animator->setEnabled(false);
  // Only a request: onFrame sees it and makes the actual switch through applyRagdollPose.
  ragdollActive = true;
  if (kit::EnemyAttack* gun = me.attack.get()) {
    gun->HideMuzzleFlash();
    gun->setEnabled(false);
  }
  // The AI is disabled but this component is not, because its onFrame still has to release the
  // ragdoll and drop the pickup.
  me.setEnabled(false);
  layDown();
  startSequence(ApplyForce(hitBody, bodyForce));
  configureBodyRemover();
}

// The body and its ragdoll stay until removed, but stop no more shots: their colliders move to
// the dead-body layer, which shots pass and walkers meet as they met the soldier's.
void CharacterDamage::layDown() {
  for (eng::Collider* collider : gameObject().getComponentsInChildren<eng::Collider>(true))
    collider->gameObject().setLayer(kit::layers::DeadBody);
  // The root is set separately, as it may have no collider of its own and would be missed by the
  // loop.
  gameObject().setLayer(kit::layers::DeadBody);
}

eng::Routine CharacterDamage::ApplyForce(eng::Ref<eng::Rigidbody> body, float) {
  // A security camera's soldier short-circuits the test, so countKill is not even called for it.
  // Counting comes before the wait and does not depend on the struck body still existing
  // afterwards.
  killCounted_ = !securityCameraSoldier && countKill();
  if (killCounted_) OnLastWaveEnemy_KilledSeq();
  // Leaves time for onFrame to release the bodies: a kinematic body ignores forces, and
  // applyRagdollPose zeroes the velocities.
  co_await eng::waitSeconds(0.02f);
  // Looked up after the wait because the body may be gone by then; it is also empty for hits that
  // named none.
  if (eng::Rigidbody* hit = body.get()) {
    // Starting below the attacker tilts the push upward. With the attacker at (0, 1.5, 0) and the
    // soldier at (10, 0, 0), the push starts at (0, -1, 0) and points along (10, 1, 0),
    // normalised.
    const glm::vec3 from = attackerPos2 - kPushBelow * kUp;
    const auto strength = static_cast<float>(world().randomRange(2, 10));
    hit->AddForce(directionOrZero(transform().position() - from) * strength,
                  eng::ForceMode::Acceleration);
  }
}

void CharacterDamage::onFrame() {
  if (!hasRagdoll()) return;
  // The two flags form a switch that acts once per change. Both start false, so the first frame
  // applies the animated pose and sets ragdollState; a death then makes both true, and the ragdoll
  // pose clears it again. In the remaining combinations nothing is done.
  if (!ragdollActive && !ragdollState)
    applyAnimatedPose();
  else if (ragdollActive && ragdollState)
    applyRagdollPose();
}

void CharacterDamage::applyAnimatedPose() {
  for (const eng::Ref<eng::Rigidbody>& body : bodies)
    if (body) body->isKinematic = true;
  if (eng::Animator* animator = ai().animator.get()) animator->setEnabled(true);
  if (gunObj) gunObj->setActive(true);
  // If a soldier returns from ragdoll to animation, the gun it dropped goes, since the one in its
  // hand is shown again.
  if (eng::GameObject* dropped = gunInst.get()) world().destroy(dropped);
  ragdollState = true;
}

void CharacterDamage::applyRagdollPose() {
  kit::EnemyAI& me = ai();
  if (eng::Animator* animator = me.animator.get()) animator->setEnabled(false);
  // Found once for the whole loop; the fallen soldier's colliders then no longer block or shove
  // the player.
  eng::Collider* capsule = playerCapsule(me);
  for (const eng::Ref<eng::Collider>& collider : me.colliders)
    if (collider) ignorePlayer(*collider, capsule);
  for (const eng::Ref<eng::Rigidbody>& body : bodies) {
    if (!body) continue;
    body->isKinematic = false;
    // Zeroed after the body is released, so the ragdoll falls from rest and motion picked up from
    // the animation does not fling it.
    body->setVelocity(glm::vec3(0));
  }
  drop();
  ragdollState = false;
}

// The gun or the gift falls where the gun in hand was, a little ahead of the soldier.
void CharacterDamage::drop() {
  eng::GameObject* inHand = gunObj.get();
  // Without a gun in hand there is no place to drop from, so a gift is not dropped either.
  if (!inHand) return;
  inHand->setActive(false);
  // A gun held 1.4 m up gives a drop point at 0.4 m, 0.45 m along the soldier's forward direction.
  // Gun and gift share this point when both are set.
  const glm::vec3 at =
      inHand->transform().position() - kDropBelow * kUp + transform().forward() * kDropAhead;
  eng::Scenes& scenes = world().scenes();
  if (SpawnGunOnDie && !gunItem.empty()) {
    // Cleared before the spawn, so a later ragdoll switch does not drop another gun.
    SpawnGunOnDie = false;
    gunInst = scenes.instantiate(gunItem, nullptr, at, glm::quat(1, 0, 0, 0));
    if (eng::GameObject* gun = gunInst.get())
      if (auto* pickup = gun->getComponent<kit::WeaponPickupItem>(); pickup && gunStayTime > 0)
        pickup->DestroyAfter(gunStayTime);
  }
  if (SpawnGiftOnDie && !giftItem.empty()) {
    SpawnGiftOnDie = false;
    giftInst = scenes.instantiate(giftItem, nullptr, at, glm::quat(1, 0, 0, 0));
    if (eng::GameObject* gift = giftInst.get()) {
      if (auto* activator = gift->getComponent<GiftPickUpActivator>())
        activator->giftType = giftType;
      // Activated after giftType is written, so whatever runs on activation already finds the
      // right type.
      gift->setActive(true);
    }
  }
}

void CharacterDamage::Die() {
  kit::EnemyAI& me = ai();
  playDeathSound(dieSound, transform().position());
  leavePlay();
  // Without a template the soldier has left play, but its object stays in the scene.
  if (deadReplacement.empty()) return;
  // Arrows are released before the soldier is destroyed, as they would otherwise vanish with it.
  for (kit::StuckArrow* arrow : gameObject().getComponentsInChildren<kit::StuckArrow>(true)) {
    arrow->Fall();
    arrow->gameObject().setTag("Usable");
  }
  dead = world().scenes().instantiate(deadReplacement, nullptr, transform().position(),
                                      transform().rotation());
  eng::GameObject* body = dead.get();
  if (!body) return;  // logged
  RemoveBodyComponent = body->getComponent<kit::BodyRemover>();
  // The replacement takes the soldier's pose before it is pushed, so the fall continues from where
  // the soldier stood.
  CopyTransformsRecurse(gameObject(), *body);
  eng::Collider* capsule = playerCapsule(me);
  for (eng::Collider* collider : body->getComponentsInChildren<eng::Collider>())
    ignorePlayer(*collider, capsule);
  pushReplacement(*body);
  configureBodyRemover();
  eng::GameObject* gone =
      notParent && gameObject().parent() ? gameObject().parent() : &gameObject();
  // Comes last because the steps above still read this object's transform, colliders and recorded
  // hit.
  world().destroy(gone);
}

// Along the killing shot when it strikes a body, else: after a blast every part away from it,
// after a shot the chest away from the attacker.
void CharacterDamage::pushReplacement(eng::GameObject& body) {
  eng::RaycastHit hit;
  if (eng::Physics::SphereCast(attackerPos2, kPushCastRadius, attackDir2, kPushCastLength, hit,
                               static_cast<uint32_t>(raymask)) &&
      hit.collider->attachedRigidbody() && attackDir2.x != 0) {
    // The cast retraces the killing shot, so the part it meets gets the whole impulse, and
    // returning here keeps the fallback push from adding to it.
    hit.collider->attachedRigidbody()->AddForce(attackDir2 * 10.0f, eng::ForceMode::Impulse);
    return;
  }
  const glm::vec3 position = transform().position();
  for (eng::Rigidbody* part : body.getComponentsInChildren<eng::Rigidbody>()) {
    if (explosionCheck) {
      // The direction is taken from the soldier's root and is the same for each part; only the
      // strength, 4.5 to 7.5, is drawn anew, so the limbs spread unevenly.
      const glm::vec3 away = directionOrZero(position - (attackerPos2 - kPushBelow * kUp));
      part->AddForce(away * world().randomRange(4.5f, 7.5f), eng::ForceMode::Impulse);
    } else if (part->gameObject().name() == "Chest") {
      // Found by name: a replacement without a rigid body called Chest gets no push from a shot
      // here.
      part->AddForce(directionOrZero(position - attackerPos2) * 10.0f, eng::ForceMode::Impulse);
    }
  }
}
