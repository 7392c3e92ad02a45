/*
 * Gives the clips of several cutscenes their one-shot effects on the scene. The methods share no
 * running state: each acts on its own scene references, and a clip's event may reach any of them
 * without another having run first. Two go further than switching things on. The pass-code caption
 * is looked up by name in a mission script found through the registry, and the rescue runs as a
 * timed routine that outlasts the event that started it.
 */
#include "missions/animation_events.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "devices/door_bools.h"
#include "hud/animated_dailog_level.h"
#include "platform/anim/animator.h"
#include "platform/anim/constant_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(AnimationEvents)

void AnimationEvents::bind(eng::Binder<AnimationEvents>& b) {
  using C = AnimationEvents;
  // Optional because a cutscene fills in only the fields its own clips use. The methods
  // dereference these fields without a test, so a field must be set wherever a clip calls the
  // method that needs it.
  b.field("GlassBreakParticles", &C::GlassBreakParticles).optional();
  b.field("GlassExplode", &C::GlassExplode).optional();
  b.field("CodeEnterPanel", &C::CodeEnterPanel).optional();
  b.field("RadarSFX", &C::RadarSFX).optional();
  b.field("MountainRoomDoorAnimator", &C::MountainRoomDoorAnimator).optional();
  b.field("TunnelEntranceAnimator", &C::TunnelEntranceAnimator).optional();
  b.field("JailDoorAnimator", &C::JailDoorAnimator).optional();
  b.field("Female_Assistant", &C::Female_Assistant).optional();
  b.field("KungChuLi", &C::KungChuLi).optional();
  b.field("Lab_Chief", &C::Lab_Chief).optional();
  b.field("Male_Doctor", &C::Male_Doctor).optional();
  b.method("StartPlayerDrop", &C::StartPlayerDrop);
  b.method("TriggerL02_DropJump", &C::TriggerL02_DropJump);
  b.method("TriggerL02_CodeEnterPanel", &C::TriggerL02_CodeEnterPanel);
  b.method("ActivateSatellites", &C::ActivateSatellites);
  b.method("OpenMountainRoomDoor", &C::OpenMountainRoomDoor);
  b.method("OpenTunnelEntrance", &C::OpenTunnelEntrance);
  b.method("StartRescueSequence", &C::StartRescueSequence);
  b.method("RescueSequence", &C::RescueSequence);
}

// Enabling the ConstantMotion on this same object is what starts the drop.
void AnimationEvents::StartPlayerDrop() {
  eng::require<eng::ConstantMotion>(gameObject()).setEnabled(true);
}

// The window breaks: its whole pane gives way to the broken one.
void AnimationEvents::TriggerL02_DropJump() {
  // The panes are found by position: child 0 is the whole one, child 1 the broken one. Reordering
  // the children would swap them.
  gameObject().child(0)->setActive(false);
  gameObject().child(1)->setActive(true);
  GlassBreakParticles->setActive(true);
  GlassExplode->setEnabled(true);
}

// The caption is Level02's text field, read through the registry by its name.
void AnimationEvents::TriggerL02_CodeEnterPanel() {
  // The panel goes up before the caption is looked up, so it shows even when the lookup fails.
  static constexpr const char* kCaptionField = "OnPassCodeEnter_CutSceneTxt";
  CodeEnterPanel->setActive(true);
  MissionScript* level02 = ReferenceManager::Instance->Level02.get();
  // The lookup goes through the class info because the registry is read here only as a
  // MissionScript, which leaves this code free of the concrete mission class. A null Level02 gives
  // a null field and ends in the same error below.
  const eng::FieldInfo* field = level02 ? level02->classInfo().findField(kCaptionField) : nullptr;
  // The kind is checked before the value is read as a string, so a field of that name with another
  // type is logged, not read.
  if (!field || field->type.kind != eng::TypeDesc::Kind::String) {
    eng::Log::error(fmt::format("AnimationEvents.TriggerL02_CodeEnterPanel: the registry's Level02 "
                                "has no text field {} to type; set ReferenceManager.Level02 to "
                                "the first mission's script",
                                kCaptionField),
                    &gameObject());
    return;
  }
  AnimatedDailogLevel::Instance->TypeLine(field->get(level02).as<std::string>());
}

void AnimationEvents::ActivateSatellites() {
  ReferenceManager::Instance->gameManager->StartRadars();
  RadarSFX->setEnabled(true);
}

// This door is driven by its animator's bools; the tunnel and jail doors play as soon as their
// animators are enabled.
void AnimationEvents::OpenMountainRoomDoor() {
  openDoor(*MountainRoomDoorAnimator);
}

void AnimationEvents::OpenTunnelEntrance() {
  TunnelEntranceAnimator->setEnabled(true);
}

void AnimationEvents::StartRescueSequence() {
  JailDoorAnimator->setEnabled(true);
  startSequence(RescueSequence());
}

// The waits add up: 3, then 3 + 2 = 5, 5 + 3 = 8 and 8 + 2 = 10 seconds. Changing one wait shifts
// every prisoner after it.
eng::Routine AnimationEvents::RescueSequence() {
  co_await eng::waitSeconds(3);
  Female_Assistant->setEnabled(true);
  co_await eng::waitSeconds(2);
  KungChuLi->setEnabled(true);
  co_await eng::waitSeconds(3);
  Lab_Chief->setEnabled(true);
  co_await eng::waitSeconds(2);
  Male_Doctor->setEnabled(true);
}
