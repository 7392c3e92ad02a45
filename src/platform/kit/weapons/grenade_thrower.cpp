/*
 * Turns a trigger pull, or a direct Throw call, into a launched grenade instance. Throw checks
 * ammunition, interval and template before it creates anything, then charges the slot, sets the
 * velocity and tells the game's hook.
 */
#include "platform/kit/weapons/grenade_thrower.h"

#include <fmt/format.h>

#include "platform/kit/common/hooks.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/weapons/grenade.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"

ENGINE_REGISTER(kit::GrenadeThrower)

namespace kit {

void GrenadeThrower::Throw() {
  auto* slot = getComponent<WeaponSlot>();
  if (!slot || slot->ammo <= 0) return;
  const double now = world().time.gameTime;
  if (now - lastThrow_ < throwInterval) return;
  if (grenadeTemplate.empty()) {
    eng::Log::error("GrenadeThrower: no grenadeTemplate to throw; set it to the grenade template",
                    &gameObject());
    return;
  }
  const eng::Transform& from = aimOf(gameObject());
  eng::GameObject* thrown = world().scenes().instantiate(
      grenadeTemplate, nullptr, from.position() + from.forward() * spawnDistance, from.rotation());
  if (!thrown) return;  // logged
  // Time and ammunition are charged only once the instance exists, so a failed throw costs
  // neither.
  lastThrow_ = now;
  --slot->ammo;
  slot->playSound(throwSound);
  slot->recordAttack({});
  if (auto* body = thrown->getComponent<eng::Rigidbody>())
    body->setVelocity(from.forward() * throwSpeed + glm::vec3(0, upwardSpeed, 0));
  auto* grenade = thrown->getComponent<Grenade>();
  // By now the object is in flight and paid for; a missing Grenade only skips the hook.
  if (!grenade) {
    eng::Log::error(fmt::format("GrenadeThrower: template '{}' has no Grenade on its root; add one",
                                grenadeTemplate.name),
                    &gameObject());
    return;
  }
  if (hooks().grenadeThrown) hooks().grenadeThrown(*grenade);
}

void GrenadeThrower::onPhysicsStep() {
  auto* inventory = gameObject().getComponentInParent<WeaponInventory>();
  if (inventory && inventory->switching()) return;
  if (!trigger_.ready(gameObject().getComponentInParent<PlayerInput>(), false)) return;
  // Spent before Throw, so a pull that comes too early or without ammunition is used up, not saved
  // for later.
  trigger_.spend();
  Throw();
}

}  // namespace kit
