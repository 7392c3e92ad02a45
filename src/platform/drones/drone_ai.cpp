/*
 * Switches a drone between its two behaviours and keeps the animator's active flag in step with
 * them. Each physics step the AI hands its target to the sight, reads back the result of the
 * sight's last look, and calls OnSpotted on a fresh sighting; the attack calls OnLostTrack when it
 * gives up. There is no stored state variable: state() works the answer out from the health's dead
 * flag, the animator and the behaviours' enabled flags, so changing one of those from elsewhere
 * changes the state too.
 */
#include "platform/drones/drone_ai.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/drones/drone_behaviour.h"
#include "platform/drones/drone_health_base.h"
#include "platform/drones/drone_motor.h"
#include "platform/drones/drone_registry.h"
#include "platform/drones/drone_sight.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/character_body.h"

ENGINE_REGISTER(drones::DroneAI)

namespace drones {

void DroneAI::bind(eng::Binder<DroneAI>& b) {
  b.field("target", &DroneAI::target).optional();
  b.field("animator", &DroneAI::animator).optional();
  b.field("activeParameter", &DroneAI::activeParameter);
  b.field("readyState", &DroneAI::readyState);
  b.field("onSpottedBehaviour", &DroneAI::onSpottedBehaviour).optional();
  b.field("onLostTrackBehaviour", &DroneAI::onLostTrackBehaviour).optional();
  b.field("targetAcquiredAudio", &DroneAI::targetAcquiredAudio).optional();
  b.field("targetAcquiredPlayed", &DroneAI::targetAcquiredPlayed);
  b.field("wakesOnSight", &DroneAI::wakesOnSight);
  b.field("sight", &DroneAI::sight).optional();
  b.field("motor", &DroneAI::motor).optional();
  b.field("health", &DroneAI::health).optional();
  b.method("IsReady", &DroneAI::IsReady);
  b.method("IsActive", &DroneAI::IsActive);
  b.method("Activate", &DroneAI::Activate);
  b.method("OnSpotted", &DroneAI::OnSpotted);
  b.method("OnLostTrack", &DroneAI::OnLostTrack);
  b.method("SwitchOff", &DroneAI::SwitchOff);
  b.method("state", &DroneAI::state);
}

void DroneAI::onCreate() {
  eng::GameObject& self = gameObject();
  if (!animator) animator = self.getComponentInChildren<eng::Animator>(true);
  if (!sight) sight = self.getComponentInChildren<DroneSight>(true);
  if (!motor) motor = self.getComponentInChildren<DroneMotor>(true);
  // A health on the drone's own object or above it wins; the search below it runs only when that
  // finds none.
  if (!health) health = self.getComponentInParent<DroneHealthBase>();
  if (!health) health = self.getComponentInChildren<DroneHealthBase>(true);
  // Home is taken once, at creation, so DroneReturn steers back here however far the drone has
  // since been moved.
  homePosition_ = transform().position();
  homeForward_ = transform().forward();
  findTarget();
  world().service<DroneRegistry>().Register(*this);
}

void DroneAI::onDestroy() {
  world().service<DroneRegistry>().Unregister(*this);
}

bool DroneAI::IsReady() const {
  // Without an animator both this and IsActive are false, so DroneBehaviour never calls act and a
  // living drone reports Asleep.
  const eng::Animator* a = animator.get();
  return a && a->currentState() == readyState;
}

bool DroneAI::IsActive() const {
  const eng::Animator* a = animator.get();
  return a && a->GetBool(activeParameter);
}

void DroneAI::Activate(bool active) {
  if (eng::Animator* a = animator.get()) a->SetBool(activeParameter, active);
}

void DroneAI::OnSpotted() {
  if (!IsActive()) Activate(true);
  // Acts only on the change from disabled to enabled, so a repeated call during an attack does not
  // restart it. The other behaviour is disabled because both steer the same motor.
  if (DroneBehaviour* spotted = onSpottedBehaviour.get(); spotted && !spotted->enabled()) {
    spotted->setEnabled(true);
    if (DroneBehaviour* lost = onLostTrackBehaviour.get()) lost->setEnabled(false);
  }
  if (eng::AudioSource* audio = targetAcquiredAudio.get(); audio && !targetAcquiredPlayed) {
    targetAcquiredPlayed = true;
    audio->Play();
  }
}

// Leaves the active flag on: the drone has to stay awake to travel home, and DroneReturn clears
// the flag on arrival.
void DroneAI::OnLostTrack() {
  if (DroneBehaviour* spotted = onSpottedBehaviour.get()) spotted->setEnabled(false);
  if (DroneBehaviour* lost = onLostTrackBehaviour.get()) lost->setEnabled(true);
}

void DroneAI::SwitchOff() {
  if (DroneBehaviour* spotted = onSpottedBehaviour.get()) spotted->setEnabled(false);
  if (DroneBehaviour* lost = onLostTrackBehaviour.get()) lost->setEnabled(false);
  if (DroneSight* eyes = sight.get()) eyes->setEnabled(false);
  setEnabled(false);
}

// The order of the tests decides the answer: a drone whose attack is enabled while its animator
// has not yet reached readyState reports Waking, not Attacking.
DroneState DroneAI::state() const {
  if (dead()) return DroneState::Dead;
  if (!IsActive()) return DroneState::Asleep;
  if (!IsReady()) return DroneState::Waking;
  const DroneBehaviour* spotted = onSpottedBehaviour.get();
  if (spotted && spotted->enabled()) return DroneState::Attacking;
  const DroneBehaviour* lost = onLostTrackBehaviour.get();
  if (lost && lost->enabled()) return DroneState::Returning;
  return DroneState::Idle;
}

bool DroneAI::dead() const {
  const DroneHealthBase* h = health.get();
  return h && h->dead;
}

void DroneAI::findTarget() {
  // Called again every physics step, so a player who appears after the drone was created is still
  // picked up.
  if (target) return;
  if (auto* player = world().findObjectOfType<kit::FirstPersonPlayer>())
    target = &player->gameObject();
}

void DroneAI::onPhysicsStep() {
  if (dead()) return;
  findTarget();
  DroneSight* eyes = sight.get();
  if (!eyes) return;
  // The sight's own targetHeight is overwritten only when the target changes; a body 1.8 m tall
  // gives 0.45.
  if (eyes->target.get() != target.get()) {
    eyes->target = target;
    // Aims a quarter of a character's height above its middle, as at a standing man's chest.
    const auto* body = target ? target->getComponent<eng::CharacterBody>() : nullptr;
    eyes->targetHeight = body ? 0.25f * body->height : 0;
  }
  const DroneBehaviour* spotted = onSpottedBehaviour.get();
  const bool attacking = spotted && spotted->enabled();
  // Set on its target from outside (its attack enabled), an asleep drone wakes too.
  if (attacking && !IsActive()) Activate(true);
  // A returning drone that sees its target again goes back to the attack here. With wakesOnSight
  // off, an asleep drone ignores the sighting but an awake one still responds.
  if (eyes->seesTarget() && !attacking && (wakesOnSight || IsActive())) OnSpotted();
}

}  // namespace drones
