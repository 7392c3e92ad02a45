/*
 * Fires a soldier's gun without a projectile. FireAt limits the rate, shows the flash, plays the
 * sound and draws whether the shot hits; on a hit, strike casts a ray and passes the damage to the
 * player or reports another soldier through a hook.
 */
#include "platform/kit/enemies/enemy_attack.h"

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/hierarchy.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(kit::EnemyAttack)

namespace kit {

namespace {

// What a soldier's shot can strike: level geometry, the player and other soldiers.
constexpr uint32_t kShotLayers =
    layers::EnemySight | eng::layerBit(layers::Enemy) | eng::layerBit(layers::EnemyHitZone);

}  // namespace

void EnemyAttack::bind(eng::Binder<EnemyAttack>& b) {
  b.field("muzzleFlash", &EnemyAttack::muzzleFlash).optional();
  b.field("muzzleFlashTime", &EnemyAttack::muzzleFlashTime);
  b.field("damage", &EnemyAttack::damage);
  b.field("hitChance", &EnemyAttack::hitChance);
  b.field("fireRate", &EnemyAttack::fireRate).positive();
  b.field("fireSound", &EnemyAttack::fireSound);
  b.method("HideMuzzleFlash", &EnemyAttack::HideMuzzleFlash);
  b.method("shotsFired", &EnemyAttack::shotsFired);
}

bool EnemyAttack::FireAt(const glm::vec3& eye, const glm::vec3& aimPoint) {
  const double now = world().time.gameTime;
  // Written as a negated comparison so that a NaN rate is refused along with zero and negative
  // ones, before the division below.
  if (!isActiveAndEnabled() || now < readyAt_ || !(fireRate > 0)) return false;
  // A fireRate of 2 makes the next shot possible 0.5 seconds from now.
  readyAt_ = now + 1.0 / fireRate;
  ++shotsFired_;
  if (eng::GameObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    invoke(&EnemyAttack::HideMuzzleFlash, muzzleFlashTime);
  }
  if (!fireSound.empty())
    if (auto* audio = getComponent<eng::AudioSource>(); audio && audio->isActiveAndEnabled())
      audio->PlayOneShot(fireSound);
  // A miss casts no ray at all, so it strikes nothing behind the target either, yet it counts as
  // fired and returns true.
  if (world().randomRange(0.0f, 1.0f) < hitChance) strike(eye, aimPoint);
  return true;
}

void EnemyAttack::strike(const glm::vec3& eye, const glm::vec3& aimPoint) {
  const glm::vec3 offset = aimPoint - eye;
  const float distance = glm::length(offset);
  // Too short to give a direction; dividing by it would fail.
  if (distance < 1e-4f) return;
  // Its own colliders (the shot leaves from inside the soldier) do not stop it.
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(eye, offset / distance, distance + 1, kShotLayers)) {
    // The ray runs 1 metre past the aim point, and the first hit outside the soldier ends the
    // shot, so level geometry takes it without effect.
    if (isWithin(*hit.object, gameObject())) continue;
    if (auto* player = hit.object->getComponentInParent<FirstPersonPlayer>()) {
      player->DamagePlayer(damage, &gameObject(), false);
    } else if (isEnemy(*hit.collider)) {
      eng::Log::info(fmt::format("enemy shot from {} hit {}", gameObject().path(),
                                 describe(strikeOf(*hit.collider))));
      // The hook is optional; with none set, a hit on another soldier is just logged.
      if (hooks().enemyShotHit)
        hooks().enemyShotHit(
            {hit.collider, &gameObject(), hit.point, offset / distance, eye, damage});
    }
    return;
  }
}

void EnemyAttack::HideMuzzleFlash() {
  if (eng::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

// Hides the flash at once instead of leaving it to the timer, so that it is not still lit when the
// soldier is activated again.
void EnemyAttack::onDeactivate() {
  HideMuzzleFlash();
}

}  // namespace kit
