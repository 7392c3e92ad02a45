#pragma once
// Ammunition lying in the world for the weapon at weaponNumber. Walking into its trigger (or
// PickUpItem) collects it: below the weapon's maximum the reserve grows by the amount (the game's
// amount when its hook is installed, else `amount`), capped at the maximum, and the sound plays
// where the pickup lies; at the maximum nothing is added. Either way the pickup is removed.
#include <string>

#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace kit {

class AmmoPickupItem : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(AmmoPickupItem, eng::Component)

  int weaponNumber = 2;
  int amount = 30;          // rounds (the grenade weapon: grenades)
  std::string pickupSound;  // clip
  bool collectOnTouch = true;

  void PickUpItem();

  static void bind(eng::Binder<AmmoPickupItem>& b) {
    b.field("weaponNumber", &AmmoPickupItem::weaponNumber);
    b.field("amount", &AmmoPickupItem::amount);
    b.field("pickupSound", &AmmoPickupItem::pickupSound);
    b.field("collectOnTouch", &AmmoPickupItem::collectOnTouch);
    b.method("PickUpItem", &AmmoPickupItem::PickUpItem);
  }

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace kit
