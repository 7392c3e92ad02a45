#include "frontend/setting_toggle.h"

#include "platform/prefs/preferences.h"
#include "shared/bg_music_control.h"

void SettingToggle::load() const {
  set(eng::Preferences::get().getInt(prefsKey));
}

void SettingToggle::flip() const {
  const int flipped = state == 1 ? 0 : 1;
  eng::Preferences::get().setInt(prefsKey, flipped);
  set(flipped);
}

void SettingToggle::set(int newState) const {
  state = newState;
  runFlag = newState == 1;
  buttons.show(runFlag);
  if (!musicPartner) return;
  if (!runFlag)
    BG_MusicControl::SetMuted(true);
  else if (*musicPartner)
    BG_MusicControl::SetMuted(false);
}
