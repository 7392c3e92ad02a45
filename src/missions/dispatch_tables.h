#pragma once
// The beats that code reaches by count and story slot: the kill dispatch (a counted soldier's
// death), the drone dispatch (a drone's explosion) and the dial pad. The thresholds are
// cumulative over the mission and compared for equality; soldiers and drones share the kill count
// (slot 0's drones count drones destroyed instead).
#include <span>
#include <string_view>

struct DialPadDoor;

// At `count` the beat named `beat` runs.
struct ThresholdBeat {
  int count;
  std::string_view beat;
};

enum class DroneCount { Kills, DronesDestroyed };

struct SlotDispatch {
  std::span<const ThresholdBeat> soldiers;
  std::span<const ThresholdBeat> drones;
  DroneCount droneCount = DroneCount::Kills;  // what the drone thresholds count
};

// The tables of story slot `slot`; empty outside the twelve slots.
const SlotDispatch& dispatchOfSlot(int slot);

// The beat of `slot` for a dial pad that accepted its code at `door`; empty for none.
std::string_view dialPadBeat(int slot, const DialPadDoor& door);
