#pragma once
// Story slot 0's swim-in: a start cutscene on a timeline, a swim and a climb into a lab whose air
// hurts, the syringe tutorial, a gun handed over empty, its ammunition, a terminal that gives a
// pass code and the pass code entered at a dial pad.
#include <string>
#include <vector>

#include "missions/level_script.h"

namespace eng {
class TimelinePlayer;
}
namespace kit {
class WeaponSlot;
}

class Level02 : public LevelScript {
  ENGINE_CLASS(Level02, LevelScript)

  eng::Ref<eng::TimelinePlayer> director;       // plays the start cutscene
  eng::Ref<eng::GameObject> PlayerStartPos2;    // after the swim and the climb
  eng::Ref<eng::GameObject> avoidingDamagepos;  // out of the water, at the ladder
  eng::Ref<eng::GameObject> LevelStartAnim;
  eng::Ref<eng::GameObject> LevelSwimandClimbAnim;
  eng::Ref<eng::GameObject> AudioBriefing;
  eng::Ref<eng::GameObject> LevelPointLights;
  eng::Ref<eng::GameObject> GunPickUpTrigger;
  eng::Ref<eng::GameObject> AmmoPickUpTrigger;
  eng::Ref<eng::GameObject> HackTerminalTrigger;
  eng::Ref<eng::GameObject> DoorPassCodeAnim;
  float SuffocationDamage = 0;
  float Level_FPSCamFar = 0;
  eng::Ref<kit::WeaponSlot> CurrentWeaponSlot;  // the gun in hand at its pickup
  std::vector<eng::Ref<eng::GameObject>> SyringeTut_ButtonsToHide;
  eng::Ref<eng::GameObject> SyringeUseBtn;  // its animator runs while the tutorial points at it
  eng::Ref<eng::GameObject> SyringeUseBtn_Outline;
  eng::Ref<eng::GameObject> WaterZone;
  std::vector<eng::Ref<eng::GameObject>> AttackButtons;
  bool skipped = false;

  std::string AfterStartSnim_ObjTxt;
  std::string OnHealthPackPickUp_ObjTxt;
  std::string OnGunPickUP_ObjTxt;
  std::string OnAmmoPickUP_ObjTxt;
  std::string OnPassCodeAcquired_CutSceneTxt;
  std::string OnPassCodeEnter_CutSceneTxt;

  void PlayStartAnim();
  void OnCutSceneComplete(eng::Ref<eng::TimelinePlayer> stopped);
  void OnTriggerWithLadder();
  void WaterDelay();
  void AfterStartAnimSeq();
  void OnEnteringLab();
  void SkipStartAnim();
  void DecreasePlayerHealth();
  void OnSyringePicked();
  void OnSyringeUseBtnPressed_AfterTut();
  void OnInjectAnimComplete();
  void OnGunPickUP();
  void OnAmmoPickUP();
  void OnHackComplete_GetPassCode();
  void OnEnteringPassCode();
  void DisableAttackButtons();
  void EnableAttackButtons();

  static void bind(eng::Binder<Level02>& b);

 protected:
  void firstFrame() override;

 private:
  void setLook(bool enabled);
  void setSyringeButtonAnimated(bool animated);
};
