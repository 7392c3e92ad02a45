/*
 * Gates each behaviour's act: it runs once per physics step with the fixed step as dt, and the
 * step is skipped unless the AI is enabled and ready and has a motor.
 */
#include "platform/drones/drone_behaviour.h"

#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_motor.h"

ENGINE_REGISTER(drones::DroneBehaviour)

namespace drones {

void DroneBehaviour::bind(eng::Binder<DroneBehaviour>& b) {
  b.field("ai", &DroneBehaviour::ai).optional();
}

void DroneBehaviour::onCreate() {
  if (!ai) ai = gameObject().getComponentInParent<DroneAI>();
}

void DroneBehaviour::onPhysicsStep() {
  DroneAI* drone = ai.get();
  if (!drone || !drone->isActiveAndEnabled() || !drone->IsReady()) return;
  if (DroneMotor* motor = drone->motor.get()) act(*drone, *motor, eng::Time::kPhysicsStep);
}

}  // namespace drones
