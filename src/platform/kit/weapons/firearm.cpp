/*
 * Each physics step counts down the cooldown, checks the slot, inventory and trigger, and then
 * either fires or deals with an empty magazine. A shot casts its pellets from the player's view,
 * passes each strike to the hit step and records them all on the slot as one attack.
 */
#include "platform/kit/weapons/firearm.h"

#include <cmath>

#include "platform/kit/common/layers.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(kit::Firearm)

namespace kit {

namespace {
// Rounding slack when the cooldown is counted down in physics steps.
constexpr float kCooldownSlack = 1e-4f;
}  // namespace

void Firearm::onPhysicsStep() {
  // Runs before the early returns, so the cooldown also elapses during a reload or weapon switch.
  // It stops near zero, so idle time earns no extra shots.
  if (cooldown_ > kCooldownSlack) cooldown_ -= eng::Time::kPhysicsStep;
  auto* inventory = gameObject().getComponentInParent<WeaponInventory>();
  auto* slot = getComponent<WeaponSlot>();
  if (!slot || slot->reloading() || (inventory && inventory->switching())) return;
  const PlayerInput* input = gameObject().getComponentInParent<PlayerInput>();
  if (!trigger_.ready(input, automatic || (input && input->autoFire))) return;
  if (cooldown_ > kCooldownSlack) return;
  // Spent only after the cooldown check, so a step that is still waiting does not use up the pull.
  trigger_.spend();
  // The remainder carries over, so the average rate holds at rates that do not divide the step.
  cooldown_ += 1 / fireRate;
  // The cooldown is already charged here, so the empty click repeats no faster than fireRate.
  if (slot->bulletsLeft <= 0) {
    if (slot->canReload())
      slot->startSequence(slot->Reload());
    else
      slot->playSound(emptySound);
    return;
  }
  fire(*slot, inventory);
  // The last round starts the reload at once, without another pull.
  if (slot->bulletsLeft == 0 && slot->canReload()) slot->startSequence(slot->Reload());
}

void Firearm::fire(WeaponSlot& slot, WeaponInventory* inventory) {
  --slot.bulletsLeft;
  slot.playSound(fireSound);
  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    invoke(&Firearm::HideMuzzleFlash, muzzleFlashTime);
  }
  const eng::Transform& view = aimOf(gameObject());
  const glm::vec3 origin = view.position();
  std::vector<Strike> strikes;
  bool enemyHit = false;
  for (int i = 0; i < pellets; ++i) {
    const glm::vec3 direction = rayDirection(view);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, direction, range, hit, layers::PlayerShots)) continue;
    strikes.push_back(strikeOf(*hit.collider));
    enemyHit = enemyHit || isEnemy(*hit.collider);
    resolveWeaponHit({hit.collider, hit.point, hit.normal, direction, origin, damage, false});
  }
  // One marker per shot, however many pellets struck an enemy.
  if (enemyHit && inventory) inventory->ShowHitMarker();
  slot.recordAttack(std::move(strikes));
}

// A direction within `spread` degrees of the view's forward axis, evenly over the cone's disc.
glm::vec3 Firearm::rayDirection(const eng::Transform& view) {
  const glm::vec3 forward = view.forward();
  if (spread <= 0) return forward;
  // The square root evens out the disc: a quarter of the draws lie below 0.25 and land within half
  // the spread, which is a quarter of the area. Without it, rays would crowd the centre.
  const float off = glm::radians(spread) * std::sqrt(world().randomRange(0.0f, 1.0f));
  const float around = world().randomRange(0.0f, glm::two_pi<float>());
  const glm::vec3 side = view.right() * std::cos(around) + view.up() * std::sin(around);
  return glm::normalize(forward * std::cos(off) + side * std::sin(off));
}

void Firearm::HideMuzzleFlash() {
  if (muzzleFlash) muzzleFlash->setActive(false);
}

void Firearm::onDeactivate() {
  // The pending hide is cancelled next, so the flash has to be switched off here or it would stay
  // on.
  HideMuzzleFlash();
  cancelInvokes();
}

}  // namespace kit
