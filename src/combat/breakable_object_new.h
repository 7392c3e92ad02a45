#pragma once
// A security camera that can be shot to pieces. Every hit of the player's weapons lowers its hit
// points (blasts and soldiers' fire leave it whole); the first time they reach 0 it breaks, once:
// sparks and the break sound, the camera's sight line, sweep, running sound and alarm silenced,
// its meshes shattered by the scene's shared fracture object and its box collider switched off.
#include <vector>

#include "core/damage_receiver.h"

namespace eng {
class ParticleEmitter;
}
class Laser;

class BreakableObjectNew : public DamageReceiver {
  ENGINE_CLASS(BreakableObjectNew, DamageReceiver)

  float hitPoints = 150;
  eng::Ref<Laser> _Laser;
  std::vector<eng::Ref<eng::GameObject>> BreakAbleObjectMeshes;
  int TotalShatterMeshes = 0;  // at the break
  int TargetFragments = 8;
  float life_Time = 5;  // seconds the fragments stay
  float force = 2;      // on each fragment
  eng::Ref<eng::ParticleEmitter> breakParticles;
  eng::Ref<eng::GameObject> electricParticlObj;  // sparks shown after the break
  bool broken = false;
  eng::Ref<eng::GameObject> myTransform;  // first frame: the own object

  void ApplyDamage(float damage);
  void ExplodeCamera();
  void receiveDamage(const DamageReport& report) override;

  // Particles emitted at once for an emission rate: the nearest whole number, halves to even.
  static int burstOf(float emissionRate);

  static void bind(eng::Binder<BreakableObjectNew>& b);

 protected:
  void onFirstFrame() override;

 private:
  void silenceCamera();
};
