#pragma once
// A wheeled drone's motor: it drives along the ground, turning at turnSpeed and rolling forward
// only while it faces its goal within driveAngle. It follows the ground up and down by at most
// maxStep a step and will not drive off an edge or into a wall; it cannot strafe.
#include "platform/drones/drone_motor.h"

namespace drones {

class WheeledMotor : public DroneMotor {
  ENGINE_CLASS(WheeledMotor, DroneMotor)

  float driveAngle = 45;  // degrees off the goal within which it rolls
  float maxStep = 0.3f;   // metres the ground may rise or drop in one physics step

  bool MoveTowards(glm::vec3 goal, float stopDistance, float dt) override;
  float Engage(glm::vec3 point, float dt) override;

  static void bind(eng::Binder<WheeledMotor>& b);

 private:
  // Where the ground is below `at`, within maxStep up or down; false when there is none.
  bool groundAt(glm::vec3 at, float& height) const;
};

}  // namespace drones
