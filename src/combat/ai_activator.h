#pragma once
// Keeps a drone asleep until the player comes near. Asleep, the drone is deactivated and held
// under the activator, which takes its place in the hierarchy; when a collider tagged "Player"
// enters the activator's sphere trigger the drone comes back to its place, active, with the
// activator under it and the sphere grown by a tenth (so that the player standing at its edge does
// not wake and send it to sleep at once), and half a second later its attack starts, unless the
// drone is dead. The player leaving the sphere puts the drone to sleep again. A drone switched on
// while the player already stands inside the sphere stays awake and attacks the same way.
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace eng {
class SphereCollider;
}
namespace drones {
class DroneAI;
}
class DroidHealth;

class AIActivator : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(AIActivator, eng::Component)

  eng::Ref<eng::GameObject> targetCharacter;     // the drone; the activator's parent when empty
  eng::Ref<eng::SphereCollider> sphereCollider;  // the activator's own trigger when empty
  float activeRadius = 0;                        // metres: the trigger's radius at start
  eng::Ref<DroidHealth> _DroidHealth;
  eng::Ref<drones::DroneAI> AIComponent;

  void Activate();
  void Deactivate();
  void ActivateAttack();

  static void bind(eng::Binder<AIActivator>& b);

 protected:
  void onActivate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  bool holdsDrone() const;
  void scheduleAttack();  // ActivateAttack in half a second, unless the drone is dead
  bool playerInside() const;
};
