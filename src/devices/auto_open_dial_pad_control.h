#pragma once
// A dial pad that enters its own code for a scripted scene: UI input is switched off (the HUD's
// EventListener), then pointing hands appear one by one and the four buttons are pressed in order,
// btnPress_delay apart. When the pad closes, on success or failure, UI input comes back.
#include "platform/runtime/component.h"

namespace eng {
class Button;
}

class LPDialPad;

class AutoOpenDialPadControl : public eng::Component {
  ENGINE_CLASS(AutoOpenDialPadControl, eng::Component)

  eng::Ref<LPDialPad> _LPDialPad;
  // The pad's buttons in the order pressed: the door's code.
  eng::Ref<eng::Button> Button_First;
  eng::Ref<eng::Button> Button_Second;
  eng::Ref<eng::Button> Button_Third;
  eng::Ref<eng::Button> Button_Fourth;
  eng::Ref<eng::GameObject> Hand_First;
  eng::Ref<eng::GameObject> Hand_Second;
  eng::Ref<eng::GameObject> Hand_Third;
  eng::Ref<eng::GameObject> Hand_Fourth;
  float btnPress_delay = 1;  // seconds between presses

  static void bind(eng::Binder<AutoOpenDialPadControl>& b);

 protected:
  void onFirstFrame() override;

 private:
  eng::Routine pressTheCode();
};
