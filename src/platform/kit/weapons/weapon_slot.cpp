/*
 * Holds one weapon's ammunition and attack record and plays its sounds. Reload moves rounds only
 * after its wait, so a reload cut short by putting the weapon away costs no rounds; the header's
 * onDeactivate then clears the flag that would block the next one.
 */
#include "platform/kit/weapons/weapon_slot.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/kit/effects/positional_sound.h"

ENGINE_REGISTER(kit::WeaponSlot)

namespace kit {

void WeaponSlot::bind(eng::Binder<WeaponSlot>& b) {
  b.field("owned", &WeaponSlot::owned);
  b.field("weaponNumber", &WeaponSlot::weaponNumber);
  b.field("ammo", &WeaponSlot::ammo);
  b.field("bulletsLeft", &WeaponSlot::bulletsLeft);
  b.field("magazineSize", &WeaponSlot::magazineSize);
  b.field("maxAmmo", &WeaponSlot::maxAmmo);
  b.field("reloadTime", &WeaponSlot::reloadTime);
  b.field("sniper", &WeaponSlot::sniper);
  b.field("zoomFieldOfView", &WeaponSlot::zoomFieldOfView);
  b.field("weaponMesh", &WeaponSlot::weaponMesh).optional();
  b.field("meleeSwingDelay", &WeaponSlot::meleeSwingDelay);
  b.field("meleeActive", &WeaponSlot::meleeActive);
  b.field("droppable", &WeaponSlot::droppable);
  b.field("addsToTotal", &WeaponSlot::addsToTotal);
  b.field("dropDuplicates", &WeaponSlot::dropDuplicates);
  b.field("pickupTemplate", &WeaponSlot::pickupTemplate).optional();
  b.field("audio", &WeaponSlot::audio).optional();
  b.field("reloadSound", &WeaponSlot::reloadSound);
  b.method("Reload", &WeaponSlot::Reload);
  b.method("reloading", &WeaponSlot::reloading);
  b.method("attacks", &WeaponSlot::attacks);
}

bool WeaponSlot::canReload() const {
  // With magazineSize 0 and no rounds loaded the second test fails, so weapons without a magazine
  // do not reload.
  return !reloading_ && bulletsLeft < magazineSize && ammo > 0;
}

eng::Routine WeaponSlot::Reload() {
  if (!canReload()) co_return;
  reloading_ = true;
  playSound(reloadSound);
  co_await eng::waitSeconds(reloadTime);
  // Worked out after the wait, so rounds gained or spent meanwhile count. With a magazine of 30,
  // 12 loaded and 10 in reserve, min(18, 10) moves 10, leaving 22 and 0.
  const int rounds = std::min(magazineSize - bulletsLeft, ammo);
  bulletsLeft += rounds;
  ammo -= rounds;
  reloading_ = false;
}

void WeaponSlot::playSound(const std::string& clip) {
  if (clip.empty() || !audio) return;
  if (audio->isActiveAndEnabled())
    audio->PlayOneShot(clip);
  else  // a weapon used while put away (a quick grenade throw) sounds where it is
    PositionalSound::PlayAt(clip, audio->transform().position(), audio->volume, 1, 1, 1, 500);
}

void WeaponSlot::recordAttack(std::vector<Strike> strikes) {
  // Misses count as attacks too; the list is replaced, not extended.
  ++attacks_;
  lastStrikes_ = std::move(strikes);
}

}  // namespace kit
