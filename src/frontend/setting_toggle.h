#pragma once
// One on/off setting of the settings panel: its stored key, its run-state flag, the panel's state
// as last read or set, and the toggle's two objects. Sound effects and music also govern the menu
// music: switching either off mutes it, switching one on unmutes it when the other is on.
#include <string>

#include "frontend/button_attributes.h"

struct SettingToggle {
  const std::string& prefsKey;
  bool& runFlag;
  int& state;  // 0 or 1
  const ButtonAttributes& buttons;
  const bool* musicPartner = nullptr;  // sound and music: the other one's run-state flag

  // Takes the stored state into the state and the run flag, without showing it: read every toggle
  // before showing any, so that sound and music see each other's stored state. A stored value
  // other than 1 is off.
  void read() const;
  // Shows the state on the toggle's objects and in the menu music.
  void show() const;
  // Switches the state, stores it at once and shows it.
  void flip() const;
};
