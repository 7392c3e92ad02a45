/*
 * Maps story slots to the names of the beats their missions run at certain kill counts or dial-pad
 * doors. The tables are constant, and the two lookups at the end hand out references and views
 * into them without running anything. A beat is plain text here, so each name must match a method
 * that the slot's script binds.
 */
#include "missions/dispatch_tables.h"

#include <array>

#include "core/mission_script.h"

namespace {

using T = ThresholdBeat;
constexpr std::string_view kWave1 = "OnEnemiesWave_1_Killed";
constexpr std::string_view kWave2 = "OnEnemiesWave_2_Killed";
constexpr std::string_view kWave3 = "OnEnemiesWave_3_Killed";

// Slot 0 holds Level01 and Level02, slot n the script of story mission n + 2.
constexpr T kSlot0Drones[] = {{2, "OnDronesDestroyed"}};
// Counts are running totals, so the three beats lie two kills apart. The sixth kill may be a
// soldier or a drone, which is why its beat stands in both tables of this slot.
constexpr T kSlot1Soldiers[] = {{2, kWave1}, {4, kWave2}, {6, kWave3}};
constexpr T kSlot1Drones[] = {{6, kWave3}};
constexpr T kSlot2Soldiers[] = {{4, kWave1}, {7, kWave2}, {8, kWave3}};
constexpr T kSlot2Drones[] = {{4, kWave1}, {7, kWave2}};
constexpr T kSlot3Soldiers[] = {{5, "OnEnemyLabWaveKilled"}};
constexpr T kSlot4Soldiers[] = {{5, "OnEnemyControlRoomWaveKilled"}};
constexpr T kSlot5Soldiers[] = {{3, kWave1}, {7, kWave2}, {8, "OnEnemyControlRoomWaveKilled"}};
// The third kill brings the first wave's beat whichever kind makes it. Kills 4 and 5 have a beat
// only when a drone makes them, kills 7 and 8 only when a soldier does.
constexpr T kSlot5Drones[] = {
    {3, kWave1}, {4, "OnEnemyDorne_1_Destroyed"}, {5, "OnEnemyDrone_2_Destroyed"}};
constexpr T kSlot6Soldiers[] = {{2, kWave1}, {4, kWave2}, {11, kWave3}};
constexpr T kSlot6Drones[] = {{11, kWave3}};
constexpr T kSlot7Soldiers[] = {{4, kWave1}, {7, kWave2}, {10, kWave3}};
constexpr T kSlot7Drones[] = {{7, kWave2}, {10, kWave3}};
constexpr T kSlot8Soldiers[] = {{4, kWave1}, {9, kWave2}, {12, kWave3}};
constexpr T kSlot8Drones[] = {{9, kWave2}};
constexpr T kSlot9Soldiers[] = {{8, kWave1}, {10, kWave2}};
constexpr T kSlot10Soldiers[] = {{9, kWave1}};
constexpr T kSlot11Soldiers[] = {{4, kWave1}, {8, kWave2}};
constexpr T kSlot11Drones[] = {{5, "OnEnemyDrone_1_Down"}, {6, "OnEnemyDrone_2_Down"}};

// The row's position is the slot number, so rows must not be reordered. Slot 0 counts drones
// destroyed: its 2 means the second drone, however many soldiers have died. The other rows keep
// the default, Kills.
const std::array<SlotDispatch, 12> kSlots = {{
    {{}, kSlot0Drones, DroneCount::DronesDestroyed},
    {kSlot1Soldiers, kSlot1Drones},
    {kSlot2Soldiers, kSlot2Drones},
    {kSlot3Soldiers, {}},
    {kSlot4Soldiers, {}},
    {kSlot5Soldiers, kSlot5Drones},
    {kSlot6Soldiers, kSlot6Drones},
    {kSlot7Soldiers, kSlot7Drones},
    {kSlot8Soldiers, kSlot8Drones},
    {kSlot9Soldiers, {}},
    {kSlot10Soldiers, {}},
    {kSlot11Soldiers, kSlot11Drones},
}};

// Static because it is returned by reference.
const SlotDispatch kNoDispatch{};

}  // namespace

const SlotDispatch& dispatchOfSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(kSlots.size())) return kNoDispatch;
  return kSlots[static_cast<size_t>(slot)];
}

// Slots 0 and 1 answer alike for every door, while the later cases depend on the door's flags. In
// slot 11 the last room is tested first, so it wins when both flags are set.
std::string_view dialPadBeat(int slot, const DialPadDoor& door) {
  switch (slot) {
    case 0:
      return "OnEnteringPassCode";
    case 1:
      return "OnDoorOpen";
    case 3:
      return door.isScanningLabDoor ? "OnGettingInScanningLab" : "";
    case 4:
      return door.isScanningLabDoor ? "OnGettingInCentralControlRoom" : "";
    case 7:
    case 9:
      return door.isScanningLabDoor ? "OnGettinginSecurityRoom" : "";
    case 10:
      return door.isScanningLabDoor ? "OnGettinginJailRoom" : "";
    case 11:
      if (door.isLastRoomDoor) return "OnGettinginLastRoom";
      return door.isLastDoor ? "OnOpeningLastDoor" : "";
    default:
      return "";
  }
}
