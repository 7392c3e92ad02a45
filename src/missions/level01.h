#pragma once
// Story slot 0's night drop: a parachute intro onto a coast, a sniper rifle dropped beside the
// landing, two drones shot from a sniping position and a tower climbed by its ladder.
#include <string>
#include <vector>

#include "missions/level_script.h"

class Level01 : public LevelScript {
  ENGINE_CLASS(Level01, LevelScript)

  eng::Ref<eng::GameObject> PlayerPosForSniping;  // the sniping position and its look direction
  eng::Ref<eng::GameObject> PlayerClimbingPos;    // its rotation: the look towards the tower
  eng::Ref<eng::GameObject> IntroAnim;            // the parachute intro (IntroAnimControl)
  eng::Ref<eng::GameObject> Drones;
  eng::Ref<eng::GameObject> DroneAnim;  // the cutscene that shows the drones
  eng::Ref<eng::GameObject> LadderTrigger;
  std::vector<eng::Ref<eng::GameObject>> UnUsableButtons;  // hidden until the rifle is picked up

  std::string AfterIntro_ObjTxt;
  std::string SnipeDownDrones_CutSceneTxt;
  std::string OnDronesAnimComplete_ObjTxt;
  std::string OnDronesDestroyed_ObjTxt;

  void AfterAnimSeq();
  void Show1stInst();
  void OnSniperPickUp();
  void OnTakingPos();
  void OnDroneAnimComplete();
  void OnDronesDestroyed();
  void OnTowerClimbComplete();

  static void bind(eng::Binder<Level01>& b);

 protected:
  void firstFrame() override;

 private:
  void setButtonsUsable(bool usable);
};
