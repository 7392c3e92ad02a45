/*
 * Picks the mission script that should hear of an event from the mode, the story slot and the kind
 * of caller, and passes the event on to it. The three report functions find the registry through
 * its static Instance, ask missionScriptFor for a running script and hand it the run state's
 * counts or the door. Without a registry or a running script the report is dropped.
 */
#include "core/mission_routes.h"

#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "state/game_modes.h"
#include "state/static_variables.h"

using SV = StaticVariables;

namespace {

// Story slot n (from 1) is story mission n + 2: slot 0 holds missions 1 and 2.
constexpr int kFirstSingleScriptMission = 3;

// Level02 alone hears of syringes, and only in slot 0; kills in slot 0 reach no script.
MissionScript* storyScriptFor(const ReferenceManager& registry, MissionCaller caller, int slot) {
  if (slot == 0) {
    switch (caller) {
      case MissionCaller::DroneDispatch:
        return registry.Level01.get();
      case MissionCaller::DialPad:
      case MissionCaller::Syringe:
        return registry.Level02.get();
      case MissionCaller::KillDispatch:
        return nullptr;
    }
  }
  if (caller == MissionCaller::Syringe) return nullptr;
  // Slot 1 gives 1 - 1 + 3, mission 3, and slot 11 gives mission 13. From slot 12 on, storyMission
  // returns nullptr.
  return registry.storyMission(slot - 1 + kFirstSingleScriptMission);
}

int storySlot() {
  return isStoryMode(SV::ModeId) ? SV::LevelID : MissionScript::kNoStorySlot;
}

}  // namespace

MissionScript* missionScriptFor(const ReferenceManager& registry, MissionCaller caller) {
  MissionScript* script = nullptr;
  if (isStoryMode(SV::ModeId))
    script = storyScriptFor(registry, caller, SV::LevelID);
  else if (isCareerMode(SV::ModeId) &&
           (caller == MissionCaller::KillDispatch || caller == MissionCaller::DroneDispatch))
    script = registry.LevelCareer.get();
  return script && script->running() ? script : nullptr;
}

void reportSoldierKilled() {
  if (ReferenceManager* registry = ReferenceManager::Instance.get())
    if (MissionScript* script = missionScriptFor(*registry, MissionCaller::KillDispatch))
      script->soldierKilled(storySlot(), SV::EnemiesKilled);
}

void reportDroneExploded() {
  if (ReferenceManager* registry = ReferenceManager::Instance.get())
    if (MissionScript* script = missionScriptFor(*registry, MissionCaller::DroneDispatch))
      script->droneExploded(storySlot(), SV::EnemiesKilled, SV::TotalDronesDestroyed);
}

// The first mission's pass code ends the mission instead of opening a door; every other dial pad
// opens its door before the mission hears of it.
void reportDialPadAccepted(const DialPadDoor& door) {
  // The door is opened outside the registry check, so it works even in a scene that has no
  // registry or running script.
  const bool passCodeOfFirstMission = isStoryMode(SV::ModeId) && SV::LevelID == 0;
  if (door.open && !passCodeOfFirstMission) door.open();
  if (ReferenceManager* registry = ReferenceManager::Instance.get())
    if (MissionScript* script = missionScriptFor(*registry, MissionCaller::DialPad))
      script->dialPadAccepted(storySlot(), door);
}
