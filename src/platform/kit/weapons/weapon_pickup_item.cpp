/*
 * Lets the player collect a weapon lying in the world. A touch passes the checks in onTriggerEnter
 * and reaches PickUpItem, which hands over to the game's hook or to collectAsKit. The kit's path
 * changes the slot first, then has the inventory recount and select, and deals with the pickup
 * last; the object goes only when removeOnUse is set.
 */
#include "platform/kit/weapons/weapon_pickup_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/kit/common/hooks.h"
#include "platform/kit/weapons/pickup_support.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(kit::WeaponPickupItem)

namespace kit {

void WeaponPickupItem::bind(eng::Binder<WeaponPickupItem>& b) {
  b.field("weapon", &WeaponPickupItem::weapon).optional();
  b.field("weaponNumber", &WeaponPickupItem::weaponNumber);
  b.field("weaponToDrop", &WeaponPickupItem::weaponToDrop);
  b.field("removeOnUse", &WeaponPickupItem::removeOnUse);
  b.field("pickupSound", &WeaponPickupItem::pickupSound);
  b.field("fullSound", &WeaponPickupItem::fullSound);
  b.field("collectOnTouch", &WeaponPickupItem::collectOnTouch);
  b.field("collectDelay", &WeaponPickupItem::collectDelay);
  b.method("PickUpItem", &WeaponPickupItem::PickUpItem);
  b.method("DestroyAfter", &WeaponPickupItem::DestroyAfter);
  b.method("RemovePickup", &WeaponPickupItem::RemovePickup);
  b.method("PlayFullSound", &WeaponPickupItem::PlayFullSound);
}

WeaponInventory* WeaponPickupItem::inventory() const {
  WeaponInventory* found = WeaponInventory::ofPlayer();
  if (!found)
    eng::Log::error("WeaponPickupItem: there is no player WeaponInventory to give the weapon to",
                    &gameObject());
  return found;
}

WeaponSlot* WeaponPickupItem::weaponSlot() const {
  WeaponSlot* slot = nullptr;
  if (weapon) {
    slot = weapon->getComponent<WeaponSlot>();
  } else if (WeaponInventory* owner = inventory()) {
    slot = owner->slotAt(weaponNumber);
  }
  if (!slot)
    eng::Log::error(fmt::format("WeaponPickupItem: weapon {} has no WeaponSlot to give; set "
                                "`weapon` to an entry of the player's weaponOrder",
                                weaponNumber),
                    &gameObject());
  return slot;
}

void WeaponPickupItem::PickUpItem() {
  if (gameObject().destroyPending()) return;  // already collected this frame
  if (hooks().weaponPickupCollected)
    hooks().weaponPickupCollected(*this);
  else
    collectAsKit();
}

void WeaponPickupItem::collectAsKit() {
  WeaponSlot* slot = weaponSlot();
  WeaponInventory* owner = inventory();
  if (!slot || !owner) return;
  // Only the reserve counts as full; rounds missing from the magazine do not make the pickup
  // collectable.
  if (slot->owned && slot->ammo >= slot->maxAmmo) {
    PlayFullSound();
    if (removeOnUse) world().destroy(&gameObject());
    return;
  }
  WeaponSlot* inHand = owner->currentSlot();
  // Room is needed only for a weapon that is new and counts. With maxWeapons 9 and totalWeapons 9
  // the one in hand goes first, before the new one is marked owned and counted.
  if (!slot->owned && slot->addsToTotal && owner->totalWeapons >= owner->maxWeapons && inHand &&
      inHand->droppable)
    owner->DropWeapon(owner->currentWeapon);  // makes room
  // Ownership must be set before the recount and the selection, since BeginSelectWeapon refuses an
  // unowned weapon.
  slot->owned = true;
  // Capped at maxAmmo: 100 rounds plus a magazine of 30 with a maximum of 120 gives 120, not 130.
  slot->ammo = std::min(slot->ammo + slot->magazineSize, slot->maxAmmo);
  owner->RecountWeapons();
  owner->startSequence(owner->BeginSelectWeapon(slot->weaponNumber, false, false));
  RemovePickup();
}

void WeaponPickupItem::RemovePickup() {
  playPickupClip(pickupSound, transform().position());
  if (removeOnUse) world().destroy(&gameObject());
}

void WeaponPickupItem::PlayFullSound() {
  playPickupClip(fullSound, transform().position());
}

void WeaponPickupItem::DestroyAfter(float seconds) {
  startSequence(removeAfter(seconds));
}

eng::Routine WeaponPickupItem::removeAfter(float seconds) {
  co_await eng::waitSeconds(seconds);
  world().destroy(&gameObject());
}

// Each activation restarts the delay. A weapon just dropped lies close to the player, who could
// otherwise collect it again at once.
void WeaponPickupItem::onActivate() {
  appeared_ = world().time.gameTime;
}

void WeaponPickupItem::onTriggerEnter(eng::Collider& other) {
  if (!collectOnTouch || !isPlayer(other)) return;
  if (world().time.gameTime - appeared_ < collectDelay) return;
  // Needed when removeOnUse is false: the pickup then stays, and a second player collider entering
  // in the same frame would collect it again.
  if (touchedInFrame_ == world().time.frame) return;
  touchedInFrame_ = world().time.frame;
  PickUpItem();
}

}  // namespace kit
