#pragma once
// Career mode's level script. Its object sits in the career environment, so it starts only in a
// career run. Its first frame prepares the HUD for career play (no checklist, the kill counter),
// places the player at a random start point, hands out the owned weapons, shows the start
// objective and, 2 s later, the radar. The run completes at the kill (of a soldier or a drone)
// that brings StaticVariables.EnemiesKilled to TotalEnemies, the quota the EnemySpawner sets.
#include <string>
#include <vector>

#include "missions/level_script.h"

class LevelCareer : public LevelScript {
  ENGINE_CLASS(LevelCareer, LevelScript)

  std::vector<eng::Ref<eng::GameObject>> AllStartPositions;  // PlayerStartPos is drawn from them
  eng::Ref<eng::GameObject> ExtraEnv;  // switched off: scenery career play does not use
  std::string LevelStart_ObjTxt;
  int randomPositionIndex = 0;  // the start point drawn
  bool OnlyOnce = false;

  void ActivateRadar();
  void OnComplete();

  // A drone's kill completes the run at once, not after the story's delay.
  void droneExploded(int slot, int kills, int drones) override;

  static void bind(eng::Binder<LevelCareer>& b);

 protected:
  void firstFrame() override;
  void runKillDispatch(int slot, int kills) override;

 private:
  void placeAtRandomStart();
  void completeAt(int kills);

  bool completed_ = false;  // the quota has been met once
};
