/*
 * Decides what the player gets from a weapon pickup. collectWeaponPickup asks the pickup for its
 * slot and inventory, then takes one of two paths: an owned weapon can only gain ammunition, while
 * a new one may first push another weapon out through makeRoom. The dropDuplicates flag on the
 * slots links successive pickups: it marks a weapon taken from a pickup that stays in place, and
 * when such a weapon is in hand it loses ownership instead of being thrown out.
 */
#include "core/weapon_pickup_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_manager.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "state/static_variables.h"

namespace {

// A null slot counts as not droppable, so callers can pass the result of slotAt unchecked.
bool canDrop(const kit::WeaponSlot* slot) {
  return slot && slot->owned && slot->droppable;
}

// The first owned, droppable weapon at or after the one in hand, else from the start of the
// list; `fallback` when there is none.
int weaponToGiveUp(const kit::WeaponInventory& inventory, int fallback) {
  const int count = static_cast<int>(inventory.weaponOrder.size());
  // With five weapons and number 3 in hand, slots 3 and 4 are tried here, then 0 to 4 below; a
  // negative currentWeapon starts at 0.
  for (int i = std::max(inventory.currentWeapon, 0); i < count; ++i)
    if (canDrop(inventory.slotAt(i))) return i;
  for (int i = 0; i < count; ++i)
    if (canDrop(inventory.slotAt(i))) return i;
  return fallback;
}

// A full inventory gives up a weapon for `wanted`: thrown out when the pickup is used up, else
// kept back (no longer owned) so that the pickup can give it again.
void makeRoom(kit::WeaponPickupItem& pickup, kit::WeaponInventory& inventory,
              kit::WeaponSlot& wanted) {
  kit::WeaponSlot* inHand = inventory.currentSlot();
  if (inHand && inHand->droppable) {
    if (pickup.removeOnUse && !wanted.dropDuplicates && !inHand->dropDuplicates) {
      eng::Log::info(fmt::format("the inventory is full: weapon {} is dropped for weapon {}",
                                 inventory.currentWeapon, pickup.weaponNumber),
                     &pickup.gameObject());
      inventory.DropWeapon(inventory.currentWeapon);
    } else {
      inHand->owned = false;
      inHand->dropDuplicates = false;
      wanted.dropDuplicates = true;
    }
    return;
  }
  // Reached when nothing droppable is in hand; the number the pickup already carries serves as the
  // fallback.
  pickup.weaponToDrop = weaponToGiveUp(inventory, pickup.weaponToDrop);
  if (pickup.removeOnUse && !wanted.dropDuplicates) {
    inventory.DropWeapon(pickup.weaponToDrop);
  } else if (kit::WeaponSlot* given = inventory.slotAt(pickup.weaponToDrop)) {
    given->owned = false;
    given->dropDuplicates = false;
    wanted.dropDuplicates = true;
  }
}

}  // namespace

void collectWeaponPickup(kit::WeaponPickupItem& pickup, GameManager& game) {
  kit::WeaponSlot* wanted = pickup.weaponSlot();
  kit::WeaponInventory* inventory = pickup.inventory();
  if (!wanted || !inventory) return;  // logged
  if (wanted->owned) {
    eng::Log::info("Here is awrding ammo .. gun already picked", &pickup.gameObject());
    const bool firearm = wanted->meleeSwingDelay == 0;
    if (wanted->ammo < wanted->maxAmmo && pickup.removeOnUse && firearm) {
      // At 25 of 30 rounds with a magazine of 10, the sum of 35 is capped at 30.
      wanted->ammo = std::min(wanted->ammo + wanted->magazineSize, wanted->maxAmmo);
      pickup.RemovePickup();
      return;
    }
    pickup.RemovePickup();
    pickup.PlayFullSound();
    return;
  }
  // A weapon that does not count towards the total needs no room, even in a full inventory.
  if (inventory->totalWeapons == inventory->maxWeapons && wanted->addsToTotal)
    makeRoom(pickup, *inventory, *wanted);
  wanted->owned = true;
  // makeRoom reads the old value of this flag, so it is written only afterwards.
  wanted->dropDuplicates = !pickup.removeOnUse;
  eng::PreferenceStore& store = eng::Preferences::get();
  store.setInt(StaticVariables::PreviousSelectedWeapon, pickup.weaponNumber);
  store.setInt(StaticVariables::WeaponPrefs + std::to_string(pickup.weaponNumber), 1);
  inventory->startSequence(inventory->BeginSelectWeapon(wanted->weaponNumber, false, false));
  game.OnGunPickUp();
  // Ownership was written straight to the slots, so the inventory has to count again.
  inventory->RecountWeapons();
  pickup.RemovePickup();
}
