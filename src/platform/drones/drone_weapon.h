#pragma once
// A drone's gun. The attack behaviour pulls the trigger while the drone faces a target it sees; the
// gun fires at most fireRate shots a second from its own object, shows the muzzle flash for a
// moment, and each shot within range hits with hitChance. A hit travels as a ray to the aim point
// and hurts the player only when nothing solid stands between.
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/component.h"

namespace drones {

class DroneWeapon : public eng::Component {
  ENGINE_CLASS(DroneWeapon, eng::Component)

  float damage = 4;                       // hit points per hit
  float hitChance = 0.4f;                 // 0..1, per shot
  float fireRate = 3;                     // shots per second
  float range = 25;                       // metres
  eng::Ref<eng::GameObject> muzzleFlash;  // shown for muzzleFlashTime after each shot
  float muzzleFlashTime = 0.05f;          // seconds
  std::string fireSound;                  // clip on the drone's audio source; "" for none

  // Fires at `aimPoint` when the gun is ready and the point within range; true when it fired.
  bool FireAt(glm::vec3 aimPoint);
  void HideMuzzleFlash();
  int shotsFired() const { return shotsFired_; }

  static void bind(eng::Binder<DroneWeapon>& b);

 protected:
  void onDeactivate() override;

 private:
  void strike(glm::vec3 from, glm::vec3 aimPoint);

  double readyAt_ = 0;  // game time of the next possible shot
  int shotsFired_ = 0;
};

}  // namespace drones
