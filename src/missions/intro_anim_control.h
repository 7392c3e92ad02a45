#pragma once
// The first mission's parachute intro: a helicopter drops a gun crate, an aeroplane flies in and
// opens its ramp, the soldier jumps, opens his parachute and lands. A chain of delayed steps, each
// scheduling the next; the skip button is offered from the parachute's opening and lands at once.
// Landing, played out or skipped, cancels whatever step is still pending and hands over to
// Level01.
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}
class ReferenceManager;

class IntroAnimControl : public eng::Component {
  ENGINE_CLASS(IntroAnimControl, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // first frame

  // Switched by enabling and disabling the source.
  eng::Ref<eng::AudioSource> HeliSound;
  eng::Ref<eng::AudioSource> PlaneSound;
  eng::Ref<eng::AudioSource> ParachuteAirSound;

  eng::Ref<eng::GameObject> ParachuteCam;      // third person, during the descent
  eng::Ref<eng::GameObject> FPSCam_Parachute;  // first person, later in the descent

  // Seconds from the step that schedules the next one.
  float intialTime_BeforeHeliReach = 0;        // first frame -> OnHeliReachSpot
  float time_BeforeGunReachGround = 0;         // OnHeliReachSpot -> OnGunReachGround
  float time_PlaneAnimCamTargetRotStop = 0;    // OnGunReachGround -> StopCamTargetRot
  float time_BeforePlaneBackStartsOpen = 0;    // OnGunReachGround -> TriggerBackOpen
  float time_BeforePlaneBackisOpen = 0;        // TriggerBackOpen -> ActivatePlayerToJump
  float time_BeforeJumping = 0;                // ActivatePlayerToJump -> TriggerJump
  float time_Jumping_OpeningParachute = 0;     // TriggerJump -> OpenParachute
  float time_Parachute_till_FPSParachute = 0;  // OpenParachute -> FPSParachute
  float time_Parachute_till_Land = 0;          // OpenParachute -> PlayerLanded

  eng::Ref<eng::GameObject> HeliIntroAnim;
  eng::Ref<eng::GameObject> GunThrowAnim;
  eng::Ref<eng::GameObject> GunThrowParachute;
  eng::Ref<eng::GameObject> GunThrowObj;  // the dropped gun on the ground
  eng::Ref<eng::GameObject> PlaneAnim;
  eng::Ref<eng::GameObject> PlaneCamTarget;  // circles on its ConstantMotion
  eng::Ref<eng::GameObject> PlaneBack;       // the ramp, opened by its animator
  eng::Ref<eng::GameObject> Solider_Jumper;  // its animator's bool "Go" makes him jump
  eng::Ref<eng::GameObject> Solider_JumperParent;
  eng::Ref<eng::GameObject> Soldier_Parachute;

  void OnHeliReachSpot();
  void ActivateParachute();
  void OnGunReachGround();
  void StopCamTargetRot();
  void TriggerBackOpen();
  void ActivatePlayerToJump();
  void TriggerJump();
  void OpenParachute();
  void FPSParachute();
  void PlayerLanded();
  // Lands at once, cancelling every pending step; nothing once landed.
  void SkipAnim();

  static void bind(eng::Binder<IntroAnimControl>& b);

 protected:
  void onFirstFrame() override;

 private:
  ReferenceManager& registry() const;
  void fade();

  bool landed_ = false;
};
