/*
 * Shatters a set of meshes once, Delay seconds after the first frame, through the scene's shared
 * FracturableObject. TriggerExplode is also bound as a method, and a call to it does not cancel
 * the timed one.
 */
#include "combat/explode_this.h"

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(ExplodeThis)

void ExplodeThis::bind(eng::Binder<ExplodeThis>& b) {
  b.field("Delay", &ExplodeThis::Delay);
  b.field("CuttingStyleOption", &ExplodeThis::CuttingStyleOption);
  b.field("ShatterMeshes", &ExplodeThis::ShatterMeshes);
  b.field("onExplode", &ExplodeThis::onExplode);
  b.field("TargetFragments", &ExplodeThis::TargetFragments).positive();
  b.field("life_Time", &ExplodeThis::life_Time);
  b.field("BreakSFX_AS", &ExplodeThis::BreakSFX_AS).optional();
  b.field("TotalShatterMeshes", &ExplodeThis::TotalShatterMeshes);
  b.method("TriggerExplode", &ExplodeThis::TriggerExplode);
}

void ExplodeThis::onFirstFrame() {
  invoke(&ExplodeThis::TriggerExplode, Delay);
}

void ExplodeThis::TriggerExplode() {
  // Raised before the FracturableObject is looked up, so listeners are told even when the meshes
  // cannot shatter.
  onExplode.raise();
  TotalShatterMeshes = static_cast<int>(ShatterMeshes.size());
  kit::FracturableObject* fracture = kit::FracturableObject::Instance.get();
  if (!fracture) {
    eng::Log::error(fmt::format("ExplodeThis: {} cannot shatter its meshes: the scene has no "
                                "FracturableObject; add one to the scene",
                                gameObject().path()),
                    &gameObject());
  } else {
    for (const eng::Ref<eng::GameObject>& mesh : ShatterMeshes) {
      // The settings live on the shared object, which DroidHealth also changes, so they are
      // written anew before each mesh.
      fracture->targetFragmentCount = TargetFragments;
      fracture->fragmentTimeout = life_Time;
      fracture->cuttingStyle = CuttingStyleOption;
      fracture->Shatter(mesh);
    }
  }
  // Outside the branch above, so the sound plays whether or not anything shattered.
  if (eng::AudioSource* sound = BreakSFX_AS.get()) sound->Play();
}
