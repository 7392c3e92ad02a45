#pragma once
// A mission script as the layers below the missions see it. The registry holds the level scripts
// through it, and the game controller, the soldiers, the drones and the dial pads tell the running
// mission what happened through it, without knowing its beats.
#include <functional>

#include "platform/runtime/component.h"

// The door of a dial pad that accepted its code: its flags, and how to open it.
struct DialPadDoor {
  bool isScanningLabDoor = false;
  bool isLastRoomDoor = false;
  bool isLastDoor = false;
  std::function<void()> open;  // empty: the dial pad has no door to open
};

class MissionScript : public eng::Component {
  ENGINE_CLASS(MissionScript, eng::Component)

  // Its first frame has run: only a running script hears of the world's events.
  bool running() const { return running_; }

  // `slot` is the story slot, or kNoStorySlot in career mode.
  static constexpr int kNoStorySlot = -1;

  // A counted soldier died; `kills` is the kill count with him.
  virtual void soldierKilled(int slot, int kills) = 0;
  // A drone exploded; the counts are the ones at the explosion.
  virtual void droneExploded(int slot, int kills, int drones) = 0;
  // A dial pad accepted its code (its door, if it opens one, is already open).
  virtual void dialPadAccepted(int slot, const DialPadDoor& door) = 0;
  virtual void syringePicked() = 0;
  // The player began an injection: true when this script takes the injection's end, which then
  // comes to injectionComplete instead of the game controller.
  virtual bool syringeUsed() = 0;
  virtual void injectionComplete() = 0;

 protected:
  void setRunning() { running_ = true; }

 private:
  bool running_ = false;
};
