/*
 * Drives home, then turns, then sleeps, each stage waiting for the one before.
 */
#include "platform/drones/drone_return.h"

#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_motor.h"

ENGINE_REGISTER(drones::DroneReturn)

namespace drones {

namespace {
constexpr float kSettleDegrees = 1;  // facing within this of its home direction counts as settled
}

void DroneReturn::bind(eng::Binder<DroneReturn>& b) {
  b.field("arriveDistance", &DroneReturn::arriveDistance);
  b.field("sleepAtHome", &DroneReturn::sleepAtHome);
}

void DroneReturn::act(DroneAI& drone, DroneMotor& motor, float dt) {
  if (!motor.MoveTowards(drone.homePosition(), arriveDistance, dt)) return;
  // Face takes a point, not a direction, so this is one metre ahead of the drone along its home
  // direction.
  const glm::vec3 facing = motor.transform().position() + drone.homeForward();
  if (motor.Face(facing, dt) > kSettleDegrees || !sleepAtHome) return;
  // Disabled as well as put to sleep, since an enabled return would steer again on the next
  // waking.
  setEnabled(false);
  drone.Activate(false);
}

}  // namespace drones
