#pragma once
// Shows the oxygen bar while the player's head is under water: the bar's object goes active when
// the head goes under and inactive when it comes up (each dive starts a full bar). It acts only on
// those changes, so a bar switched on or off by other means stays as it was left.
#include "platform/runtime/component.h"

namespace kit {
class PlayerWalker;
}

class OxygenBarSwitch : public eng::Component {
  ENGINE_CLASS(OxygenBarSwitch, eng::Component)

  eng::Ref<kit::PlayerWalker> PlayerWalkerComponent;
  eng::Ref<eng::GameObject> OxygenBar;  // carries the BreathController
  bool headUnder = false;               // as of the last frame

  static void bind(eng::Binder<OxygenBarSwitch>& b);

 protected:
  void onFrame() override;
};
