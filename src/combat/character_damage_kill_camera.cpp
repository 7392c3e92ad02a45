// A soldier killed by the player from farther than the bullet camera's distance limit dies under
// the bullet camera: it stops at once, the camera flies to the zone the killing shot struck (its
// body when the shot struck no zone), and the ragdoll falls a second of game time later.
#include "combat/bullet_projectile.h"
#include "combat/character_damage.h"
#include "core/reference_manager.h"
#include "platform/anim/animator.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_attack.h"
#include "platform/kit/navigation/nav_agent.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr float kKillCameraTimeScale = 0.15f;
constexpr float kRagdollDelay = 1;  // seconds of game time

BulletProjectile* bulletCameraOf(const ReferenceManager* registry) {
  const eng::GameObject* holder = registry ? registry->LastBulletCam.get() : nullptr;
  return holder ? holder->getComponentInChildren<BulletProjectile>(true) : nullptr;
}

void hide(const eng::Ref<eng::GameObject>& object) {
  if (eng::GameObject* o = object.get()) o->setActive(false);
}

}  // namespace

// True when the bullet camera has started; without one in the scene the soldier dies as any
// other, its distance kept.
bool CharacterDamage::startKillCamera(const eng::Ref<eng::Rigidbody>& hitBody) {
  kit::EnemyAI& me = ai();
  const eng::GameObject* playerObject = me.player.get();
  if (!playerObject) return false;
  DistanceToPlayer = glm::distance(transform().position(), playerObject->transform().position());
  const ReferenceManager* registry = ReferenceManagerInstance.get();
  BulletProjectile* bullet = bulletCameraOf(registry);
  if (!bullet || DistanceToPlayer <= bullet->upperDistanceLimit) return false;

  if (auto* player = playerObject->getComponent<kit::FirstPersonPlayer>()) {
    player->invulnerable = true;
    hide(player->crosshair);
    hide(player->hitMarker);
  }
  if (eng::Animator* animator = me.animator.get()) animator->setEnabled(false);
  if (kit::EnemyAttack* gun = me.attack.get()) gun->setEnabled(false);
  me.stopSequences();
  if (kit::NavAgent* agent = me.navAgent.get()) agent->setEnabled(false);
  me.setEnabled(false);
  if (kit::WeaponInventory* weapons = bullet->WeaponInventoryComp.get())
    if (kit::WeaponSlot* slot = weapons->currentSlot()) hide(slot->weaponMesh);
  // This soldier's own struck zone, never an earlier hit on another soldier.
  const eng::Rigidbody* zone = hitBody.get();
  bullet->BulletHitObject = zone ? &zone->gameObject() : &gameObject();
  registry->LastBulletCam->setActive(true);
  world().time.timeScale = kKillCameraTimeScale;
  return true;
}

eng::Routine CharacterDamage::DelayRagdollActive(eng::Ref<eng::Rigidbody> hitBody) {
  co_await eng::waitSeconds(kRagdollDelay);
  const ReferenceManager* registry = ReferenceManagerInstance.get();
  const BulletProjectile* bullet = bulletCameraOf(registry);
  RagDollDie(hitBody, bullet ? bullet->LastKillForce : 0);
}
