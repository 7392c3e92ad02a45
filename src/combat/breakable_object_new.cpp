/*
 * Counts down a camera's hit points and carries out its break a single time. Damage reports pass
 * the filter in receiveDamage and reach ApplyDamage, which subtracts, decides whether this hit
 * breaks the camera and then runs the effects, silenceCamera and ExplodeCamera in turn. The broken
 * flag is what keeps later hits from repeating the sequence. Particles, sound, laser and box
 * collider are each optional, and a missing one is skipped without stopping the rest.
 */
#include "combat/breakable_object_new.h"

#include <fmt/format.h>

#include <cmath>

#include "devices/laser.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/effects/fracturable_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(BreakableObjectNew)

void BreakableObjectNew::bind(eng::Binder<BreakableObjectNew>& b) {
  b.field("hitPoints", &BreakableObjectNew::hitPoints);
  b.field("_Laser", &BreakableObjectNew::_Laser);
  b.field("BreakAbleObjectMeshes", &BreakableObjectNew::BreakAbleObjectMeshes);
  b.field("TotalShatterMeshes", &BreakableObjectNew::TotalShatterMeshes);
  // The count goes to the fracture object as its target, so the binder is told to accept only a
  // positive one.
  b.field("TargetFragments", &BreakableObjectNew::TargetFragments).positive();
  b.field("life_Time", &BreakableObjectNew::life_Time);
  b.field("force", &BreakableObjectNew::force);
  b.field("breakParticles", &BreakableObjectNew::breakParticles).optional();
  b.field("electricParticlObj", &BreakableObjectNew::electricParticlObj).optional();
  b.field("broken", &BreakableObjectNew::broken);
  b.field("myTransform", &BreakableObjectNew::myTransform).optional();
  b.method("ApplyDamage", &BreakableObjectNew::ApplyDamage);
  b.method("ExplodeCamera", &BreakableObjectNew::ExplodeCamera);
}

void BreakableObjectNew::onFirstFrame() {
  myTransform = &gameObject();
}

int BreakableObjectNew::burstOf(float emissionRate) {
  // A rate of 12.5 gives 12 and 13.5 gives 14; std::round would give 13 for the first.
  return static_cast<int>(std::nearbyint(emissionRate));  // the default rounding: halves to even
}

void BreakableObjectNew::receiveDamage(const DamageReport& report) {
  // The filter sits here and not in ApplyDamage, which is also bound as a method of its own and
  // takes damage from whoever calls it.
  if (report.isPlayer && !report.isExplosion) ApplyDamage(report.damage);
}

void BreakableObjectNew::ApplyDamage(float damage) {
  hitPoints -= damage;  // also once broken
  // Exactly 0 breaks the camera: from 150, two hits of 75 are enough. A third takes the points to
  // -75 and stops here because broken is set.
  if (hitPoints > 0 || broken) return;
  if (eng::ParticleEmitter* particles = breakParticles.get())
    particles->Emit(burstOf(particles->emissionRate));
  if (auto* sound = getComponent<eng::AudioSource>()) {
    // The pitch follows the game's speed, so slow motion deepens the sound: at a time scale of 0.5
    // it falls between 0.475 and 0.5, at normal speed between 0.95 and 1.
    const float scale = world().time.timeScale;
    sound->pitch = world().randomRange(0.95f * scale, scale);
    sound->Play();
  }
  silenceCamera();
  ExplodeCamera();
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  broken = true;
}

void BreakableObjectNew::silenceCamera() {
  Laser* laser = _Laser.get();
  if (!laser) return;
  // The line renderer assigned to the laser comes first; if that reference is empty, the one on
  // the laser's own object is used.
  eng::LineRenderer* line = laser->lr ? laser->lr.get() : laser->getComponent<eng::LineRenderer>();
  if (line) line->setEnabled(false);
  // The sweep and the sound are looked up separately, so a camera lacking one still has the other
  // switched off.
  if (eng::GameObject* camera = laser->Camera.get())
    if (auto* animator = camera->getComponent<eng::Animator>()) animator->setEnabled(false);
  if (eng::GameObject* sound = laser->CameraAS.get())
    if (auto* audio = sound->getComponent<eng::AudioSource>()) audio->setEnabled(false);
  // The parts above are separate components that switching off the laser alone would leave
  // running, so each is disabled as well as the laser itself.
  laser->setEnabled(false);
}

void BreakableObjectNew::ExplodeCamera() {
  TotalShatterMeshes = static_cast<int>(BreakAbleObjectMeshes.size());
  kit::FracturableObject* fracture = kit::FracturableObject::Instance.get();
  for (const eng::Ref<eng::GameObject>& mesh : BreakAbleObjectMeshes) {
    // Tested inside the loop so that a camera with no meshes to shatter logs no error; the break
    // then limits the message to one per call, however many meshes are listed.
    if (!fracture) {
      eng::Log::error(fmt::format("BreakableObjectNew: {} cannot shatter its meshes: the scene has "
                                  "no FracturableObject; add one to the scene",
                                  gameObject().path()),
                      &gameObject());
      break;
    }
    eng::Log::info(fmt::format("BreakableObjectNew: shattering {}", mesh ? mesh->path() : "none"),
                   &gameObject());
    // The fracture object is shared by the scene, so its settings may be left from another user
    // and are written again before each Shatter.
    fracture->targetFragmentCount = TargetFragments;
    fracture->force = force;
    fracture->fragmentTimeout = life_Time;
    fracture->cuttingStyle = kit::FractureCuttingStyle::Random;
    fracture->Shatter(mesh);
  }
  // Reached even when the loop stopped for want of a fracture object, so the sparks still appear.
  if (eng::GameObject* sparks = electricParticlObj.get()) sparks->setActive(true);
}
