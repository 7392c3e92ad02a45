/*
 * Binds the drill script's texts, cutscenes and beats to the engine under their string names and
 * runs its opening. On the first frame one LevelStart record goes to the shared standardStart,
 * with SkipStartAnim as the callback of its skip beat. The end of LevelEndAnim, where there is
 * one, leads to OnComplete, which completes the level.
 */
#include "drill_level.h"

namespace game_test {

void DrillLevel::bind(eng::Binder<DrillLevel>& b) {
  b.field("LevelStartAnim", &DrillLevel::LevelStartAnim).optional();
  b.field("LevelEndAnim", &DrillLevel::LevelEndAnim).optional();
  b.field("Start_ObjTxt", &DrillLevel::Start_ObjTxt);
  b.field("Start_CutSceneTxt", &DrillLevel::Start_CutSceneTxt);
  b.field("OnPassCodeEnter_CutSceneTxt", &DrillLevel::OnPassCodeEnter_CutSceneTxt);
  b.field("OnlyOnce", &DrillLevel::OnlyOnce);
  b.method("OnEnemiesWave_1_Killed", &DrillLevel::OnEnemiesWave_1_Killed);
  b.method("OnEnemiesWave_2_Killed", &DrillLevel::OnEnemiesWave_2_Killed);
  b.method("OnEnemiesWave_3_Killed", &DrillLevel::OnEnemiesWave_3_Killed);
  b.method("OnDronesDestroyed", &DrillLevel::OnDronesDestroyed);
  b.method("OnDoorOpen", &DrillLevel::OnDoorOpen);
  b.method("OnEnteringPassCode", &DrillLevel::OnEnteringPassCode);
  b.method("SkipStartAnim", &DrillLevel::SkipStartAnim);
  b.method("AfterStartAnimSeq", &DrillLevel::AfterStartAnimSeq);
  b.method("AfterAnimSeq", &DrillLevel::AfterAnimSeq);
  b.method("OnSyringePicked", &DrillLevel::OnSyringePicked);
  b.method("OnSyringeUseBtnPressed_AfterTut", &DrillLevel::OnSyringeUseBtnPressed_AfterTut);
  b.method("OnInjectAnimComplete", &DrillLevel::OnInjectAnimComplete);
  b.method("OnComplete", &DrillLevel::OnComplete);
}

void DrillLevel::firstFrame() {
  LevelStart start;
  // Passed by address, so standardStart gets the very flag that OnDoorOpen tests through
  // firstTime, not a copy.
  start.onceGuards = {&OnlyOnce};
  start.skipButton = SkipButton::HiddenUnlessTesting;
  start.skipBeat = [this] { SkipStartAnim(); };
  start.stopRadars = true;
  start.startCutscene = LevelStartAnim;
  start.startObjective = Start_ObjTxt;
  start.switchGunSwap = true;
  standardStart(start);
  // LevelEndAnim is optional and dereferenced here, hence the check.
  if (LevelEndAnim) whenCutsceneEnds(*LevelEndAnim, [this] { OnComplete(); });
}

}  // namespace game_test

ENGINE_REGISTER(game_test::DrillLevel)
