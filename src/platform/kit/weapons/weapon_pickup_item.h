#pragma once
// A weapon lying in the world. Walking into its trigger (or PickUpItem) collects it: the game's
// collection step when one is installed, otherwise the kit's own: the weapon becomes owned, gets a
// magazine's worth of reserve ammunition (up to its maximum) and is selected, and the pickup is
// removed. A pickup whose collection another behaviour drives sets collectOnTouch false.
#include <cstdint>
#include <string>

#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace kit {

class WeaponInventory;
class WeaponSlot;

class WeaponPickupItem : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(WeaponPickupItem, eng::Component)

  eng::Ref<eng::GameObject> weapon;  // the weapon object it gives; empty: weaponOrder[weaponNumber]
  int weaponNumber = 0;
  int weaponToDrop = 0;  // the position of the weapon a full inventory gives up for this one
  bool removeOnUse = true;
  std::string pickupSound;  // clips, played where the pickup lies
  std::string fullSound;
  bool collectOnTouch = true;
  float collectDelay = 1;  // seconds after it appears before touching it collects it

  void PickUpItem();
  // The kit's own collection (what PickUpItem does without the game's hook); a game hook may
  // fall back to it.
  void collectAsKit();
  // Removes the pickup once `seconds` have passed.
  void DestroyAfter(float seconds);

  // For collection steps: the slot of the weapon it gives and the player's inventory (nullptr,
  // logged, when missing).
  WeaponSlot* weaponSlot() const;
  WeaponInventory* inventory() const;
  // Plays pickupSound at the pickup; removes it when removeOnUse.
  void RemovePickup();
  void PlayFullSound();

  static void bind(eng::Binder<WeaponPickupItem>& b);

 protected:
  void onActivate() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine removeAfter(float seconds);

  double appeared_ = 0;                   // game time
  uint64_t touchedInFrame_ = UINT64_MAX;  // the player's colliders enter together: one collection
};

}  // namespace kit
