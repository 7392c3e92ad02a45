/*
 * Works through references, so these const methods change the caller's state and run flag, and a
 * toggle must not outlive what it refers to.
 */
#include "frontend/setting_toggle.h"

#include "platform/prefs/preferences.h"
#include "shared/bg_music_control.h"

void SettingToggle::read() const {
  state = eng::Preferences::get().getInt(prefsKey);
  runFlag = state == 1;
}

void SettingToggle::flip() const {
  state = state == 1 ? 0 : 1;
  runFlag = state == 1;
  eng::Preferences::get().setInt(prefsKey, state);
  show();
}

// Sound on with music off changes nothing here; the mute comes from the music toggle's own show().
void SettingToggle::show() const {
  buttons.show(runFlag);
  if (!musicPartner) return;
  if (!runFlag)
    BG_MusicControl::SetMuted(true);
  else if (*musicPartner)
    BG_MusicControl::SetMuted(false);
}
