/*
 * Swings a melee weapon while the trigger is held. Each physics step may start a swing sequence,
 * which waits for the slot's strike delay, sweeps a sphere along the aim and passes what it meets
 * to the shared hit step. The slot's meleeActive flag keeps swings from overlapping, and each
 * strike is recorded on the slot, hit or miss.
 */
#include "platform/kit/weapons/melee_weapon.h"

#include "platform/kit/common/layers.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(kit::MeleeWeapon)

namespace kit {

void MeleeWeapon::onPhysicsStep() {
  auto* inventory = gameObject().getComponentInParent<WeaponInventory>();
  auto* slot = getComponent<WeaponSlot>();
  if (!slot || slot->meleeActive || (inventory && inventory->switching())) return;
  if (!trigger_.ready(gameObject().getComponentInParent<PlayerInput>(), true)) return;
  trigger_.spend();
  startSequence(Swing());
}

eng::Routine MeleeWeapon::Swing() {
  auto* slot = getComponent<WeaponSlot>();
  if (!slot || slot->meleeActive) co_return;
  slot->meleeActive = true;
  slot->playSound(swingSound);
  co_await eng::waitSeconds(slot->meleeSwingDelay);
  strike(*slot);
  co_await eng::waitSeconds(recoveryTime);
  slot->meleeActive = false;
}

void MeleeWeapon::strike(WeaponSlot& slot) {
  auto* inventory = gameObject().getComponentInParent<WeaponInventory>();
  const eng::Transform& view = aimOf(gameObject());
  const glm::vec3 origin = view.position();
  const glm::vec3 direction = view.forward();
  eng::RaycastHit hit;
  if (!eng::Physics::SphereCast(origin, radius, direction, reach, hit, layers::PlayerShots)) {
    slot.recordAttack({});
    return;
  }
  Strike struck = strikeOf(*hit.collider);
  if (inventory && isEnemy(*hit.collider)) inventory->ShowHitMarker();
  resolveWeaponHit({hit.collider, hit.point, hit.normal, direction, origin, damage, true});
  slot.recordAttack({std::move(struck)});
}

// Deactivating ends a swing part way, so its last line never runs; a flag left set would refuse
// all later swings.
void MeleeWeapon::onDeactivate() {
  if (auto* slot = getComponent<WeaponSlot>()) slot->meleeActive = false;
}

}  // namespace kit
