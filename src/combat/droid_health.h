#pragma once
// The game's drone health. It takes damage only once the drone is fully awake, and a blow that
// leaves the drone alive sets it on its attacker. At death the drone is switched off; killed by
// the player from more than 10 m away, a HasKillCam drone first dies under the bullet camera for
// KillCam_LifeTime seconds. Then, after Explosion_ShatterOffset seconds of its kill effect
// (Particles), it explodes: its meshes shatter
// through the scene's FracturableObject, the run state counts the drone (and, unless
// DoNotCountIn_EnemiesKilled, the kill), the HUD's kill counter follows in career mode, and the
// running mission hears of it (its drone dispatch comes 2.5 s later, on the mission script, which
// outlives the drone). The drone's object is removed life_Time seconds after the explosion.
#include <vector>

#include "platform/drones/drone_health_base.h"

namespace drones {
class DroneAI;
}

class DroidHealth : public drones::DroneHealthBase {
  ENGINE_CLASS(DroidHealth, drones::DroneHealthBase)

  bool DoNotCountIn_EnemiesKilled = false;
  bool HasKillCam = false;
  float KillCam_LifeTime = 0;  // seconds
  eng::Ref<drones::DroneAI> Actual_Attacker_AI;
  std::vector<eng::Ref<eng::GameObject>> BreakAbleObjectMeshes;
  eng::Ref<eng::GameObject> Particles;  // the kill effect, with the explosion's audio source
  eng::Ref<eng::GameObject> Highlighter;
  float Explosion_ShatterOffset = 0;  // seconds from the kill effect to the explosion
  int TotalShatterMeshes = 0;         // set at the explosion
  int TargetFragments = 8;            // per mesh
  float life_Time = 5;                // seconds: the fragments' lifetime, and the drone's after it
  float force = 2;                    // newton seconds on each fragment
  eng::Ref<drones::DroneAI> _ai;      // the first DroneAI on the drone or below; found on first use

  void OnDamage(drones::DamageMessage& damage) override;
  void OnDeath() override;
  void TriggerKillDrone();
  void ExplodeDrone();
  void RemoveDrone();
  drones::DroneAI* ai();

  static void bind(eng::Binder<DroidHealth>& b);

 private:
  bool startKillCamera();          // true when the bullet camera has started on this drone
  bool lastBlowByPlayer_ = false;  // the last blow taken came from the player
};
