/*
 * Skips empty references and asks each remaining item to pick itself up, keeping no ammunition
 * count or record of what was taken.
 */
#include "devices/pick_all_ammo_control.h"

#include "platform/kit/weapons/ammo_pickup_item.h"

ENGINE_REGISTER(PickAllAmmoControl)

void PickAllAmmoControl::bind(eng::Binder<PickAllAmmoControl>& b) {
  b.field("AmmoPickups", &PickAllAmmoControl::AmmoPickups);
  b.method("PickAllAmmo", &PickAllAmmoControl::PickAllAmmo);
}

void PickAllAmmoControl::PickAllAmmo() {
  for (const auto& pickup : AmmoPickups)
    if (kit::AmmoPickupItem* item = pickup.get()) item->PickUpItem();
}
