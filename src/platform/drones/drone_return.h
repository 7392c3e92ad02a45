#pragma once
// The usual on-lost-track behaviour: the drone goes back to where it was placed, turns the way it
// faced there and, with sleepAtHome, falls asleep again (so that it can be woken once more).
#include "platform/drones/drone_behaviour.h"

namespace drones {

class DroneReturn : public DroneBehaviour {
  ENGINE_CLASS(DroneReturn, DroneBehaviour)

  float arriveDistance = 0.3f;  // metres across the ground that count as home
  bool sleepAtHome = true;

  static void bind(eng::Binder<DroneReturn>& b);

 protected:
  void act(DroneAI& drone, DroneMotor& motor, float dt) override;
};

}  // namespace drones
