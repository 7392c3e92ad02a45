#pragma once
// Which of the player's guns suits the distance to the enemy: the hunting bot weighs each owned
// firearm with rounds by the hit points a second it would deal there, the share of its rays that
// the spread still puts on a chest times its damage, rays and rate of fire.
namespace kit {
class Firearm;
class WeaponInventory;
class WeaponSlot;
}  // namespace kit

namespace app {

// Hit points a second on a chest `distance` metres away; 0 beyond the firearm's range.
float damageRate(const kit::Firearm& firearm, float distance);

// The owned firearm with rounds (in the magazine or in reserve) with the highest damageRate at
// `distance`; nullptr when there is none.
kit::WeaponSlot* bestFirearmAt(const kit::WeaponInventory& inventory, float distance);

}  // namespace app
