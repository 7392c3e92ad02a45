/*
 * Fires one shot per accepted FireAt call and decides by chance whether it can hurt. The attack
 * may call it every physics step, because readyAt_ refuses calls that come too early. A shot that
 * misses its roll still flashes, sounds and counts; only a successful roll casts a ray.
 */
#include "platform/drones/drone_weapon.h"

#include "platform/audio/audio_source.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/physics.h"

ENGINE_REGISTER(drones::DroneWeapon)

namespace drones {

void DroneWeapon::bind(eng::Binder<DroneWeapon>& b) {
  b.field("damage", &DroneWeapon::damage);
  b.field("hitChance", &DroneWeapon::hitChance).range(0, 1);
  b.field("fireRate", &DroneWeapon::fireRate).positive();
  b.field("range", &DroneWeapon::range);
  b.field("muzzleFlash", &DroneWeapon::muzzleFlash).optional();
  b.field("muzzleFlashTime", &DroneWeapon::muzzleFlashTime);
  b.field("fireSound", &DroneWeapon::fireSound);
  b.method("HideMuzzleFlash", &DroneWeapon::HideMuzzleFlash);
  b.method("shotsFired", &DroneWeapon::shotsFired);
}

bool DroneWeapon::FireAt(glm::vec3 aimPoint) {
  const double now = world().time.gameTime;
  const glm::vec3 from = transform().position();
  if (!isActiveAndEnabled() || now < readyAt_ || glm::distance(from, aimPoint) > range)
    return false;
  // Counted from now rather than from the previous readyAt_, so idle time does not save up shots.
  // A fireRate of 3 gives a third of a second between them.
  readyAt_ = now + 1.0 / fireRate;
  ++shotsFired_;
  if (eng::GameObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    invoke(&DroneWeapon::HideMuzzleFlash, muzzleFlashTime);
  }
  if (!fireSound.empty())
    if (auto* audio = gameObject().getComponentInParent<eng::AudioSource>();
        audio && audio->isActiveAndEnabled())
      audio->PlayOneShot(fireSound);
  if (world().randomRange(0.0f, 1.0f) < hitChance) strike(from, aimPoint);
  return true;
}

void DroneWeapon::strike(glm::vec3 from, glm::vec3 aimPoint) {
  const glm::vec3 offset = aimPoint - from;
  const float distance = glm::length(offset);
  if (distance < 1e-4f) return;
  eng::RaycastHit hit;
  // The extra metre lets the ray reach a collider whose surface lies a little beyond the aim
  // point. Only the first thing struck counts, so a wall in between takes the shot.
  if (!eng::Physics::Raycast(from, offset / distance, distance + 1, hit, kit::layers::EnemySight))
    return;
  if (auto* player = hit.object->getComponentInParent<kit::FirstPersonPlayer>())
    player->DamagePlayer(damage, &gameObject(), false);
}

void DroneWeapon::HideMuzzleFlash() {
  if (eng::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

// Hides the flash at once, so a gun switched off just after a shot does not leave it showing.
void DroneWeapon::onDeactivate() {
  HideMuzzleFlash();
}

}  // namespace drones
