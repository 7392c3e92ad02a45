#pragma once
// A flying drone's motor: it holds hoverHeight above the ground beneath it (climbing or sinking at
// climbSpeed), flies straight at its goal and, while engaging, strafes from side to side, turning
// back every strafeTime seconds or when something is in the way.
#include "platform/drones/drone_motor.h"

namespace drones {

class FlyingMotor : public DroneMotor {
  ENGINE_CLASS(FlyingMotor, DroneMotor)

  float hoverHeight = 2.5f;  // metres above the ground
  float climbSpeed = 2;      // metres per second
  float strafeSpeed = 2;     // metres per second
  float strafeTime = 1.5f;   // seconds each way

  bool MoveTowards(glm::vec3 goal, float stopDistance, float dt) override;
  float Engage(glm::vec3 point, float dt) override;

  static void bind(eng::Binder<FlyingMotor>& b);

 private:
  void hover(float dt);

  float strafeSign_ = 1;
  float strafeLeft_ = 0;  // seconds until it turns back
};

}  // namespace drones
