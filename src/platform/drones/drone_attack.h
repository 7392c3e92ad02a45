#pragma once
// The usual on-spotted behaviour: the drone closes in on where it last saw its target until it is
// attackDistance away, then engages (a flying drone strafes, a wheeled one turns on the spot) and
// fires its weapons whenever it sees the target within aimTolerance of its facing. Out of sight,
// the target is searched for where it was last seen, turning on the spot there. Enabled, it
// knows where the target is at that moment (a blow or an activator set it on); it gives up
// (DroneAI::OnLostTrack) after loseTrackTime without seeing the target.
#include <vector>

#include "platform/drones/drone_behaviour.h"

namespace drones {

class DroneWeapon;

class DroneAttack : public DroneBehaviour {
  ENGINE_CLASS(DroneAttack, DroneBehaviour)

  float attackDistance = 8;  // metres across the ground at which it stops closing in
  float aimTolerance = 10;   // degrees off the target within which it fires
  float loseTrackTime = 4;   // seconds out of sight before it gives up
  std::vector<eng::Ref<DroneWeapon>> weapons;  // the drone's own when empty

  static void bind(eng::Binder<DroneAttack>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void act(DroneAI& drone, DroneMotor& motor, float dt) override;

 private:
  glm::vec3 lastKnown_{0};
  double knownAt_ = 0;  // game time
  bool engaging_ = false;
};

}  // namespace drones
