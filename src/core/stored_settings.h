#pragma once
// A settings panel as the gameplay spine sees it: it loads the stored settings into the run state
// and applies them, and shows a stored auto-fire state that the HUD's toggle changed. The settings
// panel implements it, and the scene registry holds the pause panel's settings as one.
#include "platform/runtime/component.h"

class StoredSettings : public eng::Component {
  ENGINE_CLASS(StoredSettings, eng::Component)

  virtual void SetAllInStartFromPrefs() = 0;
  virtual void SetAutoFireFromPrefs() = 0;
};
