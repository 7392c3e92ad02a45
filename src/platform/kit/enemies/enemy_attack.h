#pragma once
// A soldier's gun. The soldier's AI pulls the trigger while it faces its target; the gun fires at
// most fireRate shots a second, shows the muzzle flash for a moment each time, and each shot hits
// with hitChance. A hit travels as a ray from the soldier's eyes to the aim point: it damages the
// player only when nothing stands between (walls and other soldiers stop it). A hit on another
// soldier is reported in a log line and handed to the game's hook (hooks.h).
#include <string>

#include "platform/runtime/component.h"

namespace kit {

class EnemyAttack : public eng::Component {
  ENGINE_CLASS(EnemyAttack, eng::Component)

  eng::Ref<eng::GameObject> muzzleFlash;  // shown for muzzleFlashTime after each shot
  float muzzleFlashTime = 0.06f;          // seconds
  float damage = 6;                       // hit points per hit
  float hitChance = 0.35f;                // 0..1, per shot
  float fireRate = 2;                     // shots per second
  std::string fireSound;                  // clip on the soldier's audio source; "" for none

  // Fires from `eye` towards `aimPoint` when the gun is ready; true when it fired.
  bool FireAt(const glm::vec3& eye, const glm::vec3& aimPoint);
  void HideMuzzleFlash();
  int shotsFired() const { return shotsFired_; }

  static void bind(eng::Binder<EnemyAttack>& b);

 protected:
  void onDeactivate() override;

 private:
  void strike(const glm::vec3& eye, const glm::vec3& aimPoint);

  double readyAt_ = 0;  // game time of the next possible shot
  int shotsFired_ = 0;
};

}  // namespace kit
