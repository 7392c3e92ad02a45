/*
 * Runs the rescue as one immediate step and two delayed ones, timed by Anim_Lifetime.
 * TriggerBioPodHackAnimSequence hides the player and queues AnimationMid, which swaps the patient,
 * and AfterAnimSequence, which undoes the staging. `hidden_` joins the two ends: what its hide
 * call starts, its show call must finish.
 */
#include "devices/medic_bio_pod_control.h"

#include "core/reference_manager.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/audio/audio_source.h"

ENGINE_REGISTER(MedicBioPodControl)

void MedicBioPodControl::bind(eng::Binder<MedicBioPodControl>& b) {
  b.field("ReferenceManagerInstance", &MedicBioPodControl::ReferenceManagerInstance).optional();
  b.field("UIController", &MedicBioPodControl::UIController).optional();
  b.field("ChamberDecompressAS", &MedicBioPodControl::ChamberDecompressAS).optional();
  b.field("Patient", &MedicBioPodControl::Patient);
  b.field("Patient_Rescued", &MedicBioPodControl::Patient_Rescued);
  b.field("BioPod_Particles", &MedicBioPodControl::BioPod_Particles);
  b.field("RescueAnim", &MedicBioPodControl::RescueAnim);
  b.field("Anim_Lifetime", &MedicBioPodControl::Anim_Lifetime);
  b.field("OnHackTrigger", &MedicBioPodControl::OnHackTrigger);
  b.field("OnHackComplete", &MedicBioPodControl::OnHackComplete);
  b.method("TriggerBioPodHack", &MedicBioPodControl::TriggerBioPodHack);
  b.method("TriggerBioPodHackAnimSequence", &MedicBioPodControl::TriggerBioPodHackAnimSequence);
  b.method("AnimationMid", &MedicBioPodControl::AnimationMid);
  b.method("AfterAnimSequence", &MedicBioPodControl::AfterAnimSequence);
}

void MedicBioPodControl::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  if (ReferenceManager* registry = ReferenceManagerInstance.get())
    UIController = &registryHud(*registry);
  ChamberDecompressAS = getComponent<eng::AudioSource>();
}

// Calling TriggerBioPodHackAnimSequence directly plays the same scene without raising
// OnHackTrigger; OnHackComplete still follows.
void MedicBioPodControl::TriggerBioPodHack() {
  OnHackTrigger.raise();
  TriggerBioPodHackAnimSequence();
}

void MedicBioPodControl::TriggerBioPodHackAnimSequence() {
  ::UIController& hud = *UIController;
  hidden_.hide(*ReferenceManagerInstance);
  hud.playFade();
  hud.SetCutSceneBorder(true);
  RescueAnim->setActive(true);
  // With Anim_Lifetime 6 the swap comes at 3 seconds and the end at 6. A second use at 4 would
  // queue calls for 7 and 10, which the first end drops.
  invoke(&MedicBioPodControl::AnimationMid, Anim_Lifetime * 0.5f);
  invoke(&MedicBioPodControl::AfterAnimSequence, Anim_Lifetime);
}

void MedicBioPodControl::AnimationMid() {
  UIController->playFade();
  if (eng::AudioSource* decompress = ChamberDecompressAS.get()) decompress->Play();
  BioPod_Particles->setActive(false);
  Patient->setActive(false);
  Patient_Rescued->setActive(true);
}

void MedicBioPodControl::AfterAnimSequence() {
  ::UIController& hud = *UIController;
  RescueAnim->setActive(false);
  hud.playFade();
  hud.SetCutSceneBorder(false);
  hidden_.show(*ReferenceManagerInstance);
  // A second use during the scene ends with this one.
  cancelInvokes();
  // Raised last, so listeners run after the player is back, and a scene started by one of them
  // keeps its delayed calls, which a later cancel would drop.
  OnHackComplete.raise();
}
