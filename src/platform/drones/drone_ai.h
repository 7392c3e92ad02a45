#pragma once
// A drone's mind. Its states, as state() reports them:
//   Asleep     the animator's "active" flag is off: it stays where it is, but its sight still
//              looks, and spotting the target wakes it (OnSpotted) unless wakesOnSight is off;
//   Waking     active, while the animator plays its way to the ready state (readyState); nothing
//              moves yet and a game may refuse it damage (IsReady);
//   Attacking  its on-spotted behaviour is enabled (a DroneAttack: closes in, engages, fires);
//   Returning  its on-lost-track behaviour is enabled (a DroneReturn: flies or drives home, where
//              it falls asleep again);
//   Idle       ready, with neither behaviour enabled;
//   Dead       its health's dead flag is set.
// Spotting the target, or OnSpotted from outside (a blow, a game's activator), enables the
// on-spotted behaviour and disables the on-lost-track one (an asleep drone whose on-spotted
// behaviour is enabled from outside wakes as well); the attack hands over to the return
// through OnLostTrack once it has lost the target. The two behaviours are any DroneBehaviour, so a
// drone's scene data chooses how it attacks and how it returns. The target is the player unless
// the scene gives another.
//
// The first time it spots something it plays its target-acquired sound, once in its life.
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/component.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng

namespace drones {

ENGINE_ENUM(DroneState, Asleep, Waking, Attacking, Returning, Idle, Dead)

class DroneBehaviour;
class DroneHealthBase;
class DroneMotor;
class DroneSight;

class DroneAI : public eng::Component {
  ENGINE_CLASS(DroneAI, eng::Component)

  eng::Ref<eng::GameObject> target;        // the player's object when empty
  eng::Ref<eng::Animator> animator;        // found in its hierarchy when empty
  std::string activeParameter = "active";  // the animator's bool: awake
  std::string readyState = "Active";       // the animator's state once fully awake
  eng::Ref<DroneBehaviour> onSpottedBehaviour;
  eng::Ref<DroneBehaviour> onLostTrackBehaviour;
  eng::Ref<eng::AudioSource> targetAcquiredAudio;  // played at the first spotting; optional
  bool targetAcquiredPlayed = false;
  // Asleep, spotting the target wakes it; without, only OnSpotted or its attack being enabled do
  // (a game that wakes its drones itself).
  bool wakesOnSight = true;
  // Its parts, found in its hierarchy when empty.
  eng::Ref<DroneSight> sight;
  eng::Ref<DroneMotor> motor;
  eng::Ref<DroneHealthBase> health;  // also found above it

  // Fully awake: the animator is in readyState.
  bool IsReady() const;
  // The animator's active flag.
  bool IsActive() const;
  void Activate(bool active);
  // Wakes it and sets it on its target (see above).
  void OnSpotted();
  // The attack gave up: back to the on-lost-track behaviour.
  void OnLostTrack();
  // Dead: both behaviours, the sight and the AI stop.
  void SwitchOff();
  DroneState state() const;
  // Where it was placed, and which way it faced: home for the return.
  glm::vec3 homePosition() const { return homePosition_; }
  glm::vec3 homeForward() const { return homeForward_; }

  static void bind(eng::Binder<DroneAI>& b);

 protected:
  void onCreate() override;
  void onPhysicsStep() override;
  void onDestroy() override;

 private:
  void findTarget();
  bool dead() const;

  glm::vec3 homePosition_{0};
  glm::vec3 homeForward_{0, 0, 1};
};

}  // namespace drones
