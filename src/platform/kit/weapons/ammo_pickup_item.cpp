/*
 * Gives the player's weapon slot its ammunition, either on touch or through a direct PickUpItem
 * call, and then destroys the pickup. If the player has no such slot, an error is logged and the
 * pickup stays in the world.
 */
#include "platform/kit/weapons/ammo_pickup_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/kit/common/hooks.h"
#include "platform/kit/weapons/pickup_support.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(kit::AmmoPickupItem)

namespace kit {

void AmmoPickupItem::PickUpItem() {
  if (gameObject().destroyPending()) return;  // already collected this frame
  WeaponInventory* inventory = WeaponInventory::ofPlayer();
  WeaponSlot* slot = inventory ? inventory->slotAt(weaponNumber) : nullptr;
  if (!slot) {
    eng::Log::error(fmt::format("AmmoPickupItem: the player has no weapon {} to give ammunition "
                                "to; set weaponNumber to a position of the player's weaponOrder",
                                weaponNumber),
                    &gameObject());
    return;
  }
  // The hook is asked even when the reserve turns out to be full.
  const int added =
      hooks().ammoPickupAmount ? hooks().ammoPickupAmount(weaponNumber, amount) : amount;
  if (slot->ammo < slot->maxAmmo) {
    // With 80 rounds, a maximum of 90 and 30 added, the reserve ends at 90 and the other 20 are
    // lost.
    slot->ammo = std::min(slot->ammo + added, slot->maxAmmo);
    playPickupClip(pickupSound, transform().position());
  }
  world().destroy(&gameObject());
}

void AmmoPickupItem::onTriggerEnter(eng::Collider& other) {
  if (collectOnTouch && isPlayer(other)) PickUpItem();
}

}  // namespace kit
