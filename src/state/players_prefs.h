#pragma once
// Writes the first-run defaults of the preference store. Lives in the application's first scene
// and starts before anything that reads the store.
#include "platform/runtime/component.h"

class PlayersPrefs : public eng::Component {
  ENGINE_CLASS(PlayersPrefs, eng::Component)

  // Each default is written only when its key is absent, so stored progress is never overwritten.
  void MakeAllPrefs();

  static void bind(eng::Binder<PlayersPrefs>& b);

 protected:
  void onCreate() override;
};
