/*
 * Chases, engages and shoots at the AI's target from one act call per physics step. Each call
 * refreshes the last known position and time from the sight, or gives up once that time is too
 * old, then lets the motor move or engage, and fires last so that the aim test uses the facing
 * after this step's turn.
 */
#include "platform/drones/drone_attack.h"

#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_motor.h"
#include "platform/drones/drone_sight.h"
#include "platform/drones/drone_weapon.h"
#include "platform/kit/common/facing.h"

ENGINE_REGISTER(drones::DroneAttack)

namespace drones {

namespace {
constexpr float kEngageHold = 1.25f;   // an engaged drone closes in again beyond this × distance
constexpr float kSearchRadius = 0.5f;  // metres from where it lost the target that it searches
}  // namespace

void DroneAttack::bind(eng::Binder<DroneAttack>& b) {
  b.field("attackDistance", &DroneAttack::attackDistance);
  b.field("aimTolerance", &DroneAttack::aimTolerance);
  b.field("loseTrackTime", &DroneAttack::loseTrackTime);
  b.field("weapons", &DroneAttack::weapons);
}

void DroneAttack::onCreate() {
  DroneBehaviour::onCreate();
  if (weapons.empty())
    if (DroneAI* drone = ai.get())
      for (DroneWeapon* w : drone->gameObject().getComponentsInChildren<DroneWeapon>(true))
        weapons.emplace_back(w);
}

void DroneAttack::onActivate() {
  // Starts the loseTrackTime countdown at enabling, so a drone set on an unseen target searches
  // before it gives up.
  knownAt_ = world().time.gameTime;
  engaging_ = false;
  const DroneAI* drone = ai.get();
  const eng::GameObject* target = drone ? drone->target.get() : nullptr;
  lastKnown_ = target ? target->transform().position() : transform().position();
}

void DroneAttack::act(DroneAI& drone, DroneMotor& motor, float dt) {
  const DroneSight* sight = drone.sight.get();
  const double now = world().time.gameTime;
  const bool sees = sight && sight->seesTarget();
  if (sees) {
    lastKnown_ = sight->lastSeenPosition();
    knownAt_ = now;
  } else if (now - knownAt_ > loseTrackTime) {
    drone.OnLostTrack();
    return;
  }
  const glm::vec3 at = motor.transform().position();
  const float distance = glm::length(glm::vec2(lastKnown_.x - at.x, lastKnown_.z - at.z));
  // The wider limit once engaged stops the drone flickering between closing in and engaging at the
  // edge: with attackDistance 8 it engages at 8 m and holds on until beyond 10 m. Losing sight
  // clears the flag, so the 8 m limit applies again.
  engaging_ = sees && distance <= attackDistance * (engaging_ ? kEngageHold : 1.0f);
  if (engaging_)
    motor.Engage(sight->aimPoint(), dt);
  else if (motor.MoveTowards(lastKnown_, sees ? attackDistance : kSearchRadius, dt) && !sees)
    motor.Face(at + motor.transform().right(), dt);  // looks round where it lost the target
  if (!sees) return;
  const glm::vec3 aim = sight->aimPoint();
  // Compares the horizontal angle only, so a target far above or below can still be fired at.
  if (kit::horizontalAngle(motor.transform().forward(), aim - at) > aimTolerance) return;
  for (const eng::Ref<DroneWeapon>& ref : weapons)
    if (DroneWeapon* gun = ref.get()) gun->FireAt(aim);
}

}  // namespace drones
