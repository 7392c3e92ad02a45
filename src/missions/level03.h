#pragma once
// Story slot 1's raid on the armoury: a dial-pad door, three waves of two guards (the second
// behind a door that opens for it, the third behind a door the player opens), a terminal that
// gives the island map and the map's download.
#include <string>

#include "missions/level_script.h"

class Level03 : public LevelScript {
  ENGINE_CLASS(Level03, LevelScript)

  eng::Ref<eng::GameObject> MapDownloadingAnim;
  eng::Ref<eng::GameObject> LevelPointLights;
  eng::Ref<eng::GameObject> Door2_OpenTrigger;  // armed once the second wave is down
  eng::Ref<eng::GameObject> TerminalHackTrigger;
  eng::Ref<eng::GameObject> EnemiesWave_1;  // each wave comes into play when activated
  eng::Ref<eng::GameObject> EnemiesWave_2;
  eng::Ref<eng::GameObject> EnemiesWave_3;
  eng::Ref<eng::GameObject> DoorForWave2;          // taken away once its wave is down
  eng::Ref<eng::GameObject> DoorForWave2Animator;  // the leaf that opens for the second wave
  bool once = false;

  std::string Start_ObjTxt;
  std::string OnKilling2ndWave_ObjTxt;
  std::string OnKillingAllEnemies_ObjTxt;

  void OnDoorOpen();
  void OnEnemiesWave_1_Killed();
  void OpenDoor();
  void CloseDoor();
  void OnEnemiesWave_2_Killed();
  void OnEnemiesWave_3_Killed();
  void OnHackComplete_GetIslandMap();
  void OnMapDownloadingAnimComplete();

  static void bind(eng::Binder<Level03>& b);

 protected:
  void firstFrame() override;
};
