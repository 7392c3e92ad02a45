/*
 * Picks one pickup for the bot to walk to. Three passes over the scene (ammunition, dropped guns,
 * medical kits) each filter by what the player can use, then feed one shared Nearest, which
 * applies the distance limits. The kinds therefore compete on distance alone, and no kind has
 * priority over another.
 */
#include "app/console/hunt_pickups.h"

#include <cmath>

#include "combat/gift_pick_up_activator.h"
#include "combat/pick_up_gun.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/ammo_pickup_item.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

// A null slot wants nothing, and a full one neither: 29 of 30 does, 30 of 30 does not.
bool wantsRoundsFor(const kit::WeaponSlot* slot) {
  return slot && slot->owned && slot->ammo < slot->maxAmmo;
}

// A dropped gun gives the weapon, or a magazine for it when owned.
bool wantsGun(const PickUpGun& gun, const kit::WeaponInventory& inventory) {
  // The gun's own reference comes first; the component on the same object stands in when it is
  // null.
  const kit::WeaponPickupItem* pickup = gun.weaponPickup.get();
  if (!pickup) pickup = gun.getComponent<kit::WeaponPickupItem>();
  const kit::WeaponSlot* slot = pickup ? inventory.slotAt(pickup->weaponNumber) : nullptr;
  return slot && (!slot->owned || wantsRoundsFor(slot));
}

// Keeps the closest candidate offered so far, so callers can mix kinds with different radii.
class Nearest {
 public:
  Nearest(glm::vec3 feet, float climb) : feet_(feet), climb_(climb) {}

  void consider(const eng::Component& pickup, float radius) {
    if (!pickup.isActiveAndEnabled() || pickup.gameObject().destroyPending()) return;
    const glm::vec3 at = pickup.transform().position();
    const float d = glm::length(glm::vec2(at.x - feet_.x, at.z - feet_.z));
    // Height is limited separately from ground distance: 3 m by 4 m across counts as 5 m whatever
    // the rise. On a tie the earlier candidate stays. distance_ means nothing until best_ is set.
    if (d > radius || std::abs(at.y - feet_.y) > climb_ || (best_ && d >= distance_)) return;
    best_ = at;
    distance_ = d;
  }
  std::optional<glm::vec3> best() const { return best_; }

 private:
  glm::vec3 feet_;
  float climb_;
  std::optional<glm::vec3> best_;
  float distance_ = 0;
};

}  // namespace

std::optional<glm::vec3> wantedPickupNear(const eng::World& world,
                                          const kit::FirstPersonPlayer& player,
                                          const kit::WeaponInventory& inventory,
                                          const PickupReach& reach, PickupWish wish) {
  Nearest nearest(player.transform().position(), reach.climb);
  for (eng::Component* c : world.findObjectsOfType(kit::AmmoPickupItem::staticClass())) {
    const auto& pickup = static_cast<const kit::AmmoPickupItem&>(*c);
    if (pickup.collectOnTouch && wantsRoundsFor(inventory.slotAt(pickup.weaponNumber)))
      nearest.consider(pickup, reach.ammunition);
  }
  for (eng::Component* c : world.findObjectsOfType(PickUpGun::staticClass()))
    if (wantsGun(static_cast<const PickUpGun&>(*c), inventory)) nearest.consider(*c, reach.guns);
  // Medical kits share the ammunition radius.
  if (wish == PickupWish::Anything && player.hitPoints < player.maxHitPoints)
    for (eng::Component* c : world.findObjectsOfType(GiftPickUpActivator::staticClass()))
      if (static_cast<const GiftPickUpActivator&>(*c).giftType == GiftType::MedicalKit)
        nearest.consider(*c, reach.ammunition);
  return nearest.best();
}

}  // namespace app
