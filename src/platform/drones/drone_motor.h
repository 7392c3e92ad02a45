#pragma once
// How a drone moves: the behaviours steer it through these calls, one physics step at a time, and
// each kind of drone moves in its own way (FlyingMotor, WheeledMotor). Motors move the drone's
// object directly (a kinematic body follows it) and stop short of level geometry and the player.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace drones {

class DroneMotor : public eng::Component {
  ENGINE_CLASS(DroneMotor, eng::Component)

  float speed = 4;         // metres per second
  float turnSpeed = 180;   // degrees per second, about the vertical
  float radius = 0.4f;     // metres: the sphere that bumps into things
  float centerHeight = 0;  // metres above the object's origin where that sphere sits

  // Heads for `goal` until `stopDistance` metres from it across the ground; true once there.
  virtual bool MoveTowards(glm::vec3 goal, float stopDistance, float dt) = 0;
  // Holds its ground facing `point`, dodging sideways where it can; the degrees left to turn.
  virtual float Engage(glm::vec3 point, float dt) = 0;
  // Turns towards `point` by at most turnSpeed × dt; the degrees left to turn.
  float Face(glm::vec3 point, float dt);

  static void bind(eng::Binder<DroneMotor>& b);

 protected:
  // Moves by `step` until something solid is in the way; the fraction of it travelled (0 to 1).
  float advance(glm::vec3 step);
};

}  // namespace drones
