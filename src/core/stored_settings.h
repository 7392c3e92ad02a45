#pragma once
// A settings panel as the gameplay spine sees it: the one thing it asks is to load the stored
// settings into the run state and apply them. The settings panel implements it, and the scene
// registry holds the pause panel's settings as one.
#include "platform/runtime/component.h"

class StoredSettings : public eng::Component {
  ENGINE_CLASS(StoredSettings, eng::Component)

  virtual void SetAllInStartFromPrefs() = 0;
};
