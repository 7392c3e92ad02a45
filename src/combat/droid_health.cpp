/*
 * Carries a drone from its blows to its removal, and registers living drones as an enemy kind.
 * OnDamage notes whether the player struck before the base class handles the blow. OnDeath shuts
 * the drone down, and from there the steps run as a chain of timed calls: TriggerKillDrone,
 * ExplodeDrone and RemoveDrone, with the first delayed further when startKillCamera succeeds.
 * Kills are counted at the explosion, not at the moment of death, so the object has to live until
 * then.
 */
#include "combat/droid_health.h"

#include "combat/bullet_projectile.h"
#include "core/mission_routes.h"
#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_behaviour.h"
#include "platform/drones/drone_registry.h"
#include "platform/kit/effects/fracturable_object.h"
#include "platform/kit/enemies/living_enemies.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "state/game_modes.h"
#include "state/kill_count.h"
#include "state/static_variables.h"

ENGINE_REGISTER(DroidHealth)

namespace {

constexpr float kKillCameraDistance = 10;  // metres from the player beyond which a kill is filmed
constexpr float kKillCameraTimeScale = 0.15f;

// The drones still in the fight join the enemies a bot looks for: every drone that is not dead,
// awake or asleep (one held asleep by its AIActivator is inactive, so it stays out of the fight
// until the player comes near).
void collectDrones(eng::World& world, std::vector<eng::GameObject*>& into) {
  for (drones::DroneAI* drone : world.service<drones::DroneRegistry>().living())
    into.push_back(&drone->gameObject());
}

// The constant exists for its initialiser: the comma expression registers collectDrones during
// static initialisation and then yields true.
[[maybe_unused]] const bool kDronesAreEnemies = (kit::addEnemyKind({"drone", collectDrones}), true);

}  // namespace

using SV = StaticVariables;

void DroidHealth::bind(eng::Binder<DroidHealth>& b) {
  b.field("DoNotCountIn_EnemiesKilled", &DroidHealth::DoNotCountIn_EnemiesKilled);
  b.field("HasKillCam", &DroidHealth::HasKillCam);
  b.field("KillCam_LifeTime", &DroidHealth::KillCam_LifeTime);
  b.field("Actual_Attacker_AI", &DroidHealth::Actual_Attacker_AI).optional();
  b.field("BreakAbleObjectMeshes", &DroidHealth::BreakAbleObjectMeshes);
  b.field("Particles", &DroidHealth::Particles).optional();
  b.field("Highlighter", &DroidHealth::Highlighter).optional();
  b.field("Explosion_ShatterOffset", &DroidHealth::Explosion_ShatterOffset);
  b.field("TotalShatterMeshes", &DroidHealth::TotalShatterMeshes);
  b.field("TargetFragments", &DroidHealth::TargetFragments);
  b.field("life_Time", &DroidHealth::life_Time);
  b.field("force", &DroidHealth::force);
  b.field("_ai", &DroidHealth::_ai).optional();
  b.method("TriggerKillDrone", &DroidHealth::TriggerKillDrone);
  b.method("ExplodeDrone", &DroidHealth::ExplodeDrone);
  b.method("RemoveDrone", &DroidHealth::RemoveDrone);
}

// A failed search is not remembered, so a drone without a DroneAI is searched again on the next
// call.
drones::DroneAI* DroidHealth::ai() {
  if (!_ai) _ai = gameObject().getComponentInChildren<drones::DroneAI>(true);
  return _ai.get();
}

void DroidHealth::OnDamage(drones::DamageMessage& damage) {
  drones::DroneAI* drone = ai();
  if (!drone || !drone->IsReady()) return;
  const ReferenceManager* registry = ReferenceManager::Instance.get();
  // Set before the base class handles the blow, so that a death caused by it finds the flag up to
  // date in startKillCamera. Each accepted blow overwrites it: a drone hurt by the player but
  // finished by someone else gets no bullet camera.
  lastBlowByPlayer_ = registry && damage.instigator && damage.instigator == registry->Player;
  DroneHealthBase::OnDamage(damage);
  // Checked after the base call, since the blow may just have killed the drone, and a dead one
  // must not be alerted.
  if (!dead) drone->OnSpotted();
}

void DroidHealth::OnDeath() {
  // The attacker may be a separate DroneAI from the one ai() finds, so it is stopped on its own,
  // together with the object of its spotted behaviour, which disabling the AI component alone
  // would leave active.
  if (drones::DroneAI* attacker = Actual_Attacker_AI.get()) {
    attacker->setEnabled(false);
    if (drones::DroneBehaviour* attack = attacker->onSpottedBehaviour.get())
      attack->gameObject().setActive(false);
  }
  if (drones::DroneAI* drone = ai()) drone->setEnabled(false);
  dead = true;
  if (auto* collider = getComponent<eng::Collider>()) collider->setEnabled(false);
  if (auto* audio = getComponent<eng::AudioSource>()) audio->setEnabled(false);
  // A kinematic body is no longer moved by forces or gravity, so the drone stays where it died
  // until it explodes.
  if (auto* body = getComponent<eng::Rigidbody>()) body->isKinematic = true;
  // Both branches lead to TriggerKillDrone; the camera merely puts it off by KillCam_LifeTime.
  if (startKillCamera())
    invoke(&DroidHealth::TriggerKillDrone, KillCam_LifeTime);
  else
    TriggerKillDrone();
}

// All conditions are tested before anything is changed, so a false result leaves the camera and
// the time scale as they were. The limit itself does not count: a drone exactly 10 m away dies
// without the camera, one at 10.5 m with it.
bool DroidHealth::startKillCamera() {
  const ReferenceManager* registry = ReferenceManager::Instance.get();
  if (!HasKillCam || !lastBlowByPlayer_ || !registry) return false;
  eng::GameObject* holder = registry->LastBulletCam.get();
  const eng::GameObject* player = registry->Player.get();
  auto* bullet = holder ? holder->getComponentInChildren<BulletProjectile>(true) : nullptr;
  if (!bullet || !player ||
      glm::distance(transform().position(), player->transform().position()) <= kKillCameraDistance)
    return false;
  // The target is set before the holder is activated, so the bullet already has it when it wakes.
  bullet->BulletHitObject = &gameObject();
  holder->setActive(true);
  world().time.timeScale = kKillCameraTimeScale;
  return true;
}

void DroidHealth::TriggerKillDrone() {
  if (eng::GameObject* highlight = Highlighter.get()) highlight->setActive(false);
  if (eng::GameObject* effect = Particles.get()) effect->setActive(true);
  invoke(&DroidHealth::ExplodeDrone, Explosion_ShatterOffset);
}

void DroidHealth::ExplodeDrone() {
  TotalShatterMeshes = static_cast<int>(BreakAbleObjectMeshes.size());
  // Without a FracturableObject in the scene the meshes stay whole, but the counting, the report
  // and the removal below still take place.
  if (kit::FracturableObject* fracture = kit::FracturableObject::Instance.get())
    for (const eng::Ref<eng::GameObject>& mesh : BreakAbleObjectMeshes) {
      // The FracturableObject is shared by the whole scene and ExplodeThis writes to it too, so
      // the settings are written again before each Shatter.
      fracture->targetFragmentCount = TargetFragments;
      fracture->force = force;
      fracture->fragmentTimeout = life_Time;
      fracture->cuttingStyle = kit::FractureCuttingStyle::Random;
      fracture->Shatter(mesh);
    }
  if (eng::GameObject* effect = Particles.get())
    if (auto* audio = effect->getComponent<eng::AudioSource>()) audio->Play();
  ++SV::TotalDronesDestroyed;
  // An excluded drone never reaches countKill, because the && stops first. It has still been added
  // to TotalDronesDestroyed, and in story mode its explosion is still reported although counted is
  // false.
  const bool counted = !DoNotCountIn_EnemiesKilled && countKill();
  if (counted) {
    if (isCareerMode(SV::ModeId))
      if (const ReferenceManager* registry = ReferenceManager::Instance.get())
        if (auto* hud = dynamic_cast<UIController*>(registry->uiController.get()))
          hud->UpdateEnemiesKillCounter();
  }
  // Career mode hears only of counted kills.
  if (isStoryMode(SV::ModeId) || counted) reportDroneExploded();
  invoke(&DroidHealth::RemoveDrone, life_Time);
}

void DroidHealth::RemoveDrone() {
  world().destroy(&gameObject());
}
