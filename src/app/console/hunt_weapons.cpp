/*
 * Scores a firearm by its expected damage per second at a distance and picks the owned one that
 * scores highest.
 */
#include "app/console/hunt_weapons.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/kit/weapons/firearm.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"

namespace app {

namespace {
constexpr float kChestRadius = 0.3f;  // metres: about half a soldier's chest
}  // namespace

float damageRate(const kit::Firearm& firearm, float distance) {
  if (distance > firearm.range) return 0;
  // Spread acts as the cone's half angle: 2 degrees at 20 m gives a radius of about 0.7 m, so the
  // chest's share is (0.3 / 0.7)², about 0.18.
  const float cone = distance * std::tan(glm::radians(std::max(firearm.spread, 0.0f)));
  const float share = cone <= kChestRadius ? 1 : (kChestRadius / cone) * (kChestRadius / cone);
  return firearm.damage * static_cast<float>(firearm.pellets) * firearm.fireRate * share;
}

kit::WeaponSlot* bestFirearmAt(const kit::WeaponInventory& inventory, float distance) {
  kit::WeaponSlot* best = nullptr;
  float bestRate = 0;
  for (const auto& weapon : inventory.weaponOrder) {
    auto* slot = weapon ? weapon->getComponent<kit::WeaponSlot>() : nullptr;
    const auto* firearm = slot ? slot->getComponent<kit::Firearm>() : nullptr;
    if (!firearm || !slot->owned || slot->bulletsLeft + slot->ammo <= 0) continue;
    const float rate = damageRate(*firearm, distance);
    // The first usable firearm is taken even at rate 0, so one is returned when all are out of
    // range. Ties keep the earlier in weaponOrder.
    if (!best || rate > bestRate) {
      best = slot;
      bestRate = rate;
    }
  }
  return best;
}

}  // namespace app
