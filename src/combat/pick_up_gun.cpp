/*
 * Turns the player's entry into a timed sequence: onTriggerEnter collects at once and schedules
 * TriggerEvent, which collects again and schedules RaiseActionEvent. With kStepDelay between the
 * steps, an entry at 0 s collects at 0 s and 1 s and raises the event at 2 s. onFirstFrame
 * prepares this by resolving the references and adding the game controller's listener.
 */
#include "combat/pick_up_gun.h"

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/physics/collider.h"

ENGINE_REGISTER(PickUpGun)

namespace {

constexpr float kStepDelay = 1;  // seconds between the steps of a pickup

// The first collider in component order with isTrigger set, as the object may carry solid ones
// too; null when it has none.
eng::Collider* triggerOf(const eng::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<eng::Collider*>(component.get());
        collider && collider->isTrigger)
      return collider;
  return nullptr;
}

}  // namespace

void PickUpGun::bind(eng::Binder<PickUpGun>& b) {
  b.field("ReferenceManagerInstance", &PickUpGun::ReferenceManagerInstance).optional();
  b.field("weaponPickup", &PickUpGun::weaponPickup).optional();
  b.field("PlayerComponent", &PickUpGun::PlayerComponent).optional();
  b.field("WeaponInventoryComp", &PickUpGun::WeaponInventoryComp).optional();
  b.field("ActionEvent", &PickUpGun::ActionEvent);
  b.method("TriggerEvent", &PickUpGun::TriggerEvent);
  b.method("RaiseActionEvent", &PickUpGun::RaiseActionEvent);
}

void PickUpGun::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  if (!weaponPickup) weaponPickup = getComponent<kit::WeaponPickupItem>();
  const ReferenceManager* registry = ReferenceManagerInstance.get();
  if (registry && registry->Player)
    PlayerComponent = registry->Player->getComponent<kit::FirstPersonPlayer>();
  // The controller is looked up when the event is raised, so the listener keeps no pointer that
  // could go stale.
  ActionEvent.addListener([] {
    const ReferenceManager* r = ReferenceManager::Instance.get();
    if (GameManager* game = r ? r->gameManager.get() : nullptr) game->OnGunPickUp();
  });
}

void PickUpGun::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().tag() != "Player") return;
  // The player's colliders enter together: the first one collects.
  eng::Collider* own = triggerOf(gameObject());
  // A disabled trigger is the mark that the gun has already been collected.
  if (own && !own->enabled()) return;
  // Scheduling and disabling come before the collection, which may use the pickup up.
  invoke(&PickUpGun::TriggerEvent, kStepDelay);
  if (own) own->setEnabled(false);
  collectAndDraw();
}

void PickUpGun::collectAndDraw() {
  kit::WeaponPickupItem* pickup = weaponPickup.get();
  if (!pickup) return;
  // Read before PickUpItem for the same reason: the number is still needed to draw the weapon.
  const int weapon = pickup->weaponNumber;
  pickup->PickUpItem();
  WeaponInventoryComp = kit::WeaponInventory::ofPlayer();
  // The draw sequence runs on the inventory, not on this component, which may go with the pickup.
  if (kit::WeaponInventory* inventory = WeaponInventoryComp.get())
    inventory->startSequence(inventory->BeginSelectWeapon(weapon, false, false));
}

void PickUpGun::TriggerEvent() {
  collectAndDraw();
  invoke(&PickUpGun::RaiseActionEvent, kStepDelay);
}

void PickUpGun::RaiseActionEvent() {
  ActionEvent.raise();
}
