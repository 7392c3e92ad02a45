#pragma once
// The trigger of a gun pickup: when the player walks in, the kit's WeaponPickupItem collects the
// gun (the game's rules) and the weapon is drawn; 1 s later both again (a pickup that stays gives
// its gun once more), and 1 s after that ActionEvent is raised: the game controller's
// OnGunPickUp first, then the scene's listeners. A pickup used up at the first collection takes
// the later steps with it.
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace kit {
class FirstPersonPlayer;
class WeaponInventory;
class WeaponPickupItem;
}  // namespace kit
class ReferenceManager;

class PickUpGun : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(PickUpGun, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // first frame
  eng::Ref<kit::WeaponPickupItem> weaponPickup;         // the own object's when empty
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;     // first frame
  eng::Ref<kit::WeaponInventory> WeaponInventoryComp;   // at pickup
  eng::EventList ActionEvent;

  void TriggerEvent();
  void RaiseActionEvent();

  static void bind(eng::Binder<PickUpGun>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void collectAndDraw();
};
