/*
 * Runs a raid in which each beat brings on the next wave or device. An accepted door code
 * activates the first wave, its death opens a door for the second, and the second's death clears
 * the way to the third. The terminal, the map download and the level's completion follow. The
 * opening is left to the shared standardStart, which also clears the flag that makes the door beat
 * run once.
 */
#include "missions/level03.h"

#include "devices/door_bools.h"
#include "platform/anim/animator.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(Level03)

namespace {

constexpr float kCompleteDelay = 1;

}  // namespace

void Level03::bind(eng::Binder<Level03>& b) {
  b.field("MapDownloadingAnim", &Level03::MapDownloadingAnim);
  b.field("LevelPointLights", &Level03::LevelPointLights);
  b.field("Door2_OpenTrigger", &Level03::Door2_OpenTrigger);
  b.field("TerminalHackTrigger", &Level03::TerminalHackTrigger);
  b.field("EnemiesWave_1", &Level03::EnemiesWave_1);
  b.field("EnemiesWave_2", &Level03::EnemiesWave_2);
  b.field("EnemiesWave_3", &Level03::EnemiesWave_3);
  b.field("DoorForWave2", &Level03::DoorForWave2);
  b.field("DoorForWave2Animator", &Level03::DoorForWave2Animator);
  b.field("once", &Level03::once);
  b.field("Start_ObjTxt", &Level03::Start_ObjTxt);
  b.field("OnKilling2ndWave_ObjTxt", &Level03::OnKilling2ndWave_ObjTxt);
  b.field("OnKillingAllEnemies_ObjTxt", &Level03::OnKillingAllEnemies_ObjTxt);
  b.method("OnDoorOpen", &Level03::OnDoorOpen);
  b.method("OnEnemiesWave_1_Killed", &Level03::OnEnemiesWave_1_Killed);
  b.method("OpenDoor", &Level03::OpenDoor);
  b.method("CloseDoor", &Level03::CloseDoor);
  b.method("OnEnemiesWave_2_Killed", &Level03::OnEnemiesWave_2_Killed);
  b.method("OnEnemiesWave_3_Killed", &Level03::OnEnemiesWave_3_Killed);
  b.method("OnHackComplete_GetIslandMap", &Level03::OnHackComplete_GetIslandMap);
  b.method("OnMapDownloadingAnimComplete", &Level03::OnMapDownloadingAnimComplete);
}

void Level03::firstFrame() {
  LevelStart start;
  // standardStart writes false through this pointer, so a value left over in the flag cannot block
  // the first wave.
  start.onceGuards = {&once};
  start.startObjective = Start_ObjTxt;
  standardStart(start);
}

// The dial pad reports every code it accepts; the first one lets the first wave in.
void Level03::OnDoorOpen() {
  // Without this, a code entered again would tick another checklist line.
  if (!firstTime(once)) return;
  tick();
  fallSafe(false);
  EnemiesWave_1->setActive(true);
}

void Level03::OnEnemiesWave_1_Killed() {
  OpenDoor();
  EnemiesWave_2->setActive(true);
}

// Works on the animated leaf, a separate reference from the DoorForWave2 object that is switched
// off after the second wave.
void Level03::OpenDoor() {
  openDoor(eng::require<eng::Animator>(*DoorForWave2Animator));
}

void Level03::CloseDoor() {
  closeDoor(eng::require<eng::Animator>(*DoorForWave2Animator));
}

void Level03::OnEnemiesWave_2_Killed() {
  DoorForWave2->setActive(false);
  Door2_OpenTrigger->setActive(true);
  fade();
  objective(OnKilling2ndWave_ObjTxt);
  EnemiesWave_3->setActive(true);
}

// The only wave beat that ticks the checklist: the whole fight counts as one entry, between the
// door code and the terminal.
void Level03::OnEnemiesWave_3_Killed() {
  tick();
  fade();
  objective(OnKillingAllEnemies_ObjTxt);
  TerminalHackTrigger->setActive(true);
}

void Level03::OnHackComplete_GetIslandMap() {
  tick();
  fade();
  MapDownloadingAnim->setActive(true);
  LevelPointLights->setActive(false);
}

void Level03::OnMapDownloadingAnimComplete() {
  complete(kCompleteDelay);
}
