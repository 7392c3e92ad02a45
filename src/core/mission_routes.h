#pragma once
// Which mission script hears which event. In story mode the story slot decides: slot 0 has two
// first-mission scripts, and its drones reach Level01 while its dial pad and syringes reach
// Level02; every other slot has one script. In career mode the kills reach LevelCareer. Only a
// running script is reached; elsewhere the callers keep to their own handling.
class MissionScript;
class ReferenceManager;
struct DialPadDoor;

enum class MissionCaller { KillDispatch, DroneDispatch, DialPad, Syringe };

// The running script that `caller` reaches in the current mode and slot, or nullptr.
MissionScript* missionScriptFor(const ReferenceManager& registry, MissionCaller caller);

// What the soldiers, the drones and the dial pads report, through the running registry. A soldier
// and a drone report after they raised the run state's counts.
void reportSoldierKilled();
void reportDroneExploded();
void reportDialPadAccepted(const DialPadDoor& door);
