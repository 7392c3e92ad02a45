#pragma once
// What a drone does while awake, one of the two slots of its DroneAI (on spotted, on lost track).
// A behaviour acts each physics step while it is enabled and its drone is fully awake and alive;
// it steers the drone through the drone's motor.
#include "platform/runtime/component.h"

namespace drones {

class DroneAI;
class DroneMotor;

class DroneBehaviour : public eng::Component {
  ENGINE_CLASS(DroneBehaviour, eng::Component)

  eng::Ref<DroneAI> ai;  // found on its object or above when empty

  static void bind(eng::Binder<DroneBehaviour>& b);

 protected:
  void onCreate() override;
  void onPhysicsStep() override;
  virtual void act(DroneAI& drone, DroneMotor& motor, float dt) = 0;
};

}  // namespace drones
