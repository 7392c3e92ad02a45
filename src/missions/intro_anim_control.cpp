/*
 * Plays the opening cutscene as a chain of timed steps: helicopter, gun drop, plane, jump,
 * parachute, landing. Each step swaps the objects on show and schedules what follows, so a step
 * that never runs stops the chain there. PlayerLanded is the common end, reached by its timer or
 * by the skip button; it cancels what is pending, puts the HUD back and hands over to the first
 * mission by running its beat by name.
 */
#include "missions/intro_anim_control.h"

#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "missions/beat_call.h"
#include "platform/anim/animator.h"
#include "platform/anim/constant_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"
#include "platform/ui/button.h"

ENGINE_REGISTER(IntroAnimControl)

// The crate's parachute opens just after the crate leaves the helicopter.
static constexpr float kCrateParachuteDelay = 0.1f;

void IntroAnimControl::bind(eng::Binder<IntroAnimControl>& b) {
  using C = IntroAnimControl;
  b.field("ReferenceManagerInstance", &C::ReferenceManagerInstance).optional();
  b.field("HeliSound", &C::HeliSound);
  b.field("PlaneSound", &C::PlaneSound);
  b.field("ParachuteAirSound", &C::ParachuteAirSound);
  b.field("ParachuteCam", &C::ParachuteCam);
  b.field("FPSCam_Parachute", &C::FPSCam_Parachute);
  // The times are delays counted from the step that schedules with them, not from the start of the
  // cutscene, so lengthening one moves all that follows from it.
  b.field("intialTime_BeforeHeliReach", &C::intialTime_BeforeHeliReach);
  b.field("time_BeforeGunReachGround", &C::time_BeforeGunReachGround);
  b.field("time_PlaneAnimCamTargetRotStop", &C::time_PlaneAnimCamTargetRotStop);
  b.field("time_BeforePlaneBackStartsOpen", &C::time_BeforePlaneBackStartsOpen);
  b.field("time_BeforePlaneBackisOpen", &C::time_BeforePlaneBackisOpen);
  b.field("time_BeforeJumping", &C::time_BeforeJumping);
  b.field("time_Jumping_OpeningParachute", &C::time_Jumping_OpeningParachute);
  b.field("time_Parachute_till_FPSParachute", &C::time_Parachute_till_FPSParachute);
  b.field("time_Parachute_till_Land", &C::time_Parachute_till_Land);
  b.field("HeliIntroAnim", &C::HeliIntroAnim);
  b.field("GunThrowAnim", &C::GunThrowAnim);
  b.field("GunThrowParachute", &C::GunThrowParachute);
  b.field("GunThrowObj", &C::GunThrowObj);
  b.field("PlaneAnim", &C::PlaneAnim);
  b.field("PlaneCamTarget", &C::PlaneCamTarget);
  b.field("PlaneBack", &C::PlaneBack);
  b.field("Solider_Jumper", &C::Solider_Jumper);
  b.field("Solider_JumperParent", &C::Solider_JumperParent);
  b.field("Soldier_Parachute", &C::Soldier_Parachute);
  b.method("OnHeliReachSpot", &C::OnHeliReachSpot);
  b.method("ActivateParachute", &C::ActivateParachute);
  b.method("OnGunReachGround", &C::OnGunReachGround);
  b.method("StopCamTargetRot", &C::StopCamTargetRot);
  b.method("TriggerBackOpen", &C::TriggerBackOpen);
  b.method("ActivatePlayerToJump", &C::ActivatePlayerToJump);
  b.method("TriggerJump", &C::TriggerJump);
  b.method("OpenParachute", &C::OpenParachute);
  b.method("FPSParachute", &C::FPSParachute);
  b.method("PlayerLanded", &C::PlayerLanded);
  b.method("SkipAnim", &C::SkipAnim);
}

// Usable only once the first frame has stored the registry.
ReferenceManager& IntroAnimControl::registry() const {
  return *ReferenceManagerInstance;
}

// Covers the cut between two shots with the HUD's fading overlay. The steps only switch it on;
// none switches it off.
void IntroAnimControl::fade() {
  registryHud(registry()).FadingBG->setActive(true);
}

void IntroAnimControl::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  UIController& hud = registryHud(registry());
  fade();
  hud.CutSceneBorder->setActive(true);
  // The button belongs to the HUD and may outlive this object, so the listener holds a reference
  // and tests it before the call.
  eng::require<eng::Button>(*hud.SkipAnimBtn)
      .onClick.addListener([self = eng::Ref<IntroAnimControl>(this)] {
        if (self) self->SkipAnim();
      });
  invoke(&IntroAnimControl::OnHeliReachSpot, intialTime_BeforeHeliReach);
  HeliSound->setEnabled(true);
}

// Both delays below start together: the parachute opens 0.1 s from now, and the landing of the gun
// carries the chain on.
void IntroAnimControl::OnHeliReachSpot() {
  HeliIntroAnim->setActive(false);
  fade();
  GunThrowAnim->setActive(true);
  invoke(&IntroAnimControl::ActivateParachute, kCrateParachuteDelay);
  invoke(&IntroAnimControl::OnGunReachGround, time_BeforeGunReachGround);
}

void IntroAnimControl::ActivateParachute() {
  GunThrowParachute->setActive(true);
}

void IntroAnimControl::OnGunReachGround() {
  fade();
  GunThrowAnim->setActive(false);
  GunThrowObj->setActive(true);
  HeliSound->setEnabled(false);
  PlaneAnim->setActive(true);
  PlaneSound->setEnabled(true);
  // A side step that schedules nothing further; the chain goes on through TriggerBackOpen.
  invoke(&IntroAnimControl::StopCamTargetRot, time_PlaneAnimCamTargetRotStop);
  invoke(&IntroAnimControl::TriggerBackOpen, time_BeforePlaneBackStartsOpen);
}

void IntroAnimControl::StopCamTargetRot() {
  // Only the motion is switched off; the camera target itself stays active.
  eng::require<eng::ConstantMotion>(*PlaneCamTarget).setEnabled(false);
}

void IntroAnimControl::TriggerBackOpen() {
  fade();
  PlaneAnim->setActive(false);
  Solider_JumperParent->setActive(true);
  eng::require<eng::Animator>(*PlaneBack).setEnabled(true);
  // Gives the plane's back time to open before the jumper appears.
  invoke(&IntroAnimControl::ActivatePlayerToJump, time_BeforePlaneBackisOpen);
}

void IntroAnimControl::ActivatePlayerToJump() {
  fade();
  Solider_Jumper->setActive(true);
  invoke(&IntroAnimControl::TriggerJump, time_BeforeJumping);
}

void IntroAnimControl::TriggerJump() {
  eng::require<eng::Animator>(*Solider_Jumper).SetBool("Go", true);
  invoke(&IntroAnimControl::OpenParachute, time_Jumping_OpeningParachute);
}

void IntroAnimControl::OpenParachute() {
  // Placed while the jumper's parent is still active and before the parachute is shown, so the
  // parachute appears where the jumper has got to.
  Soldier_Parachute->transform().setPosition(Solider_Jumper->transform().position());
  fade();
  Solider_JumperParent->setActive(false);
  PlaneSound->setEnabled(false);
  ParachuteAirSound->setEnabled(true);
  Soldier_Parachute->setActive(true);
  // The skip is offered from the descent on, though its listener has been in place since the first
  // frame.
  registryHud(registry()).SkipAnimBtn->setActive(true);
  // Both delays count from this moment. With 3 and 8 the first-person view lasts 5 s; with 8 and 6
  // the landing comes first and cancels the camera change.
  invoke(&IntroAnimControl::FPSParachute, time_Parachute_till_FPSParachute);
  invoke(&IntroAnimControl::PlayerLanded, time_Parachute_till_Land);
}

void IntroAnimControl::FPSParachute() {
  ParachuteCam->setActive(false);
  FPSCam_Parachute->setActive(true);
}

// A step still pending at the landing (the first-person parachute camera when it was timed after
// the landing) would act in play: landing cancels them all.
void IntroAnimControl::PlayerLanded() {
  // After a skip this also cancels the timed landing. Skipped 2 s into an 8 s descent, that call
  // would otherwise come 6 s later and run the mission's beat a second time.
  cancelInvokes();
  landed_ = true;
  UIController& hud = registryHud(registry());
  fade();
  Soldier_Parachute->setActive(false);
  // Switching off its own object does not end this call; the lines below still run.
  gameObject().setActive(false);
  // Already on if the gun's landing step has run; set again so that the gun is there in play
  // however early the end comes.
  GunThrowObj->setActive(true);
  hud.CutSceneBorder->setActive(false);
  hud.SkipAnimBtn->setActive(false);
  // Comes last, so the mission's beat finds the border and skip button already hidden and its own
  // changes to the HUD are not undone here.
  if (MissionScript* level01 = registry().Level01.get())
    runBeat(*level01, "AfterAnimSeq");
  else
    eng::Log::error(
        "IntroAnimControl: the intro has landed, but the registry has no Level01 to go on with; "
        "set ReferenceManager.Level01 to the first mission's script",
        &gameObject());
}

void IntroAnimControl::SkipAnim() {
  // A press after the landing, whether timed or skipped, must not start the mission's beat again.
  if (landed_) return;
  PlayerLanded();
}
