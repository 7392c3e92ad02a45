#pragma once
// A level script for the tests only: the standard opening with a start cutscene and a skip beat,
// and beats under the names the dispatch tables and the syringe steps reach, each counting its
// calls.
#include <map>
#include <string>
#include <vector>

#include "missions/level_script.h"

namespace game_test {

class DrillLevel : public LevelScript {
  ENGINE_CLASS(DrillLevel, LevelScript)

  eng::Ref<eng::GameObject> LevelStartAnim;  // empty: the opening shows Start_ObjTxt
  eng::Ref<eng::GameObject> LevelEndAnim;    // optional: its end completes the level
  std::string Start_ObjTxt = "REACH THE GATE";
  std::string Start_CutSceneTxt = "THE GATE IS OPEN";
  std::string OnPassCodeEnter_CutSceneTxt = "ENTERING 4711";
  bool OnlyOnce = false;

  std::map<std::string, int> calls;    // beat name -> calls so far
  std::vector<int> killDispatchSlots;  // the slot of every kill dispatch heard

  void OnEnemiesWave_1_Killed() { ++calls["OnEnemiesWave_1_Killed"]; }
  void OnEnemiesWave_2_Killed() { ++calls["OnEnemiesWave_2_Killed"]; }
  void OnEnemiesWave_3_Killed() { ++calls["OnEnemiesWave_3_Killed"]; }
  void OnDronesDestroyed() { ++calls["OnDronesDestroyed"]; }
  void OnDoorOpen() {
    if (!firstTime(OnlyOnce)) return;
    ++calls["OnDoorOpen"];
    tick();
  }
  void OnEnteringPassCode() { ++calls["OnEnteringPassCode"]; }
  void SkipStartAnim() {
    ++calls["SkipStartAnim"];
    LevelStartAnim->setActive(false);
    AfterStartAnimSeq();
  }
  void AfterStartAnimSeq() {
    bars(false);
    skipOff();
    objective(Start_ObjTxt);
    caption(Start_CutSceneTxt);
  }
  void AfterAnimSeq() { ++calls["AfterAnimSeq"]; }
  void OnSyringePicked() { ++calls["OnSyringePicked"]; }
  void OnSyringeUseBtnPressed_AfterTut() { ++calls["OnSyringeUseBtnPressed_AfterTut"]; }
  void OnInjectAnimComplete() { ++calls["OnInjectAnimComplete"]; }
  void OnComplete() { complete(1); }

  static void bind(eng::Binder<DrillLevel>& b);

 protected:
  void firstFrame() override;
  void runKillDispatch(int slot, int kills) override {
    killDispatchSlots.push_back(slot);
    LevelScript::runKillDispatch(slot, kills);
  }
};

}  // namespace game_test
