#pragma once
// The oxygen bar shown while the player holds his breath under water: it starts full at the
// walker's breath-holding time, empties in game time and, once empty, stops and starts the
// flashing warning behind it. Each activation starts a full bar.
#include "platform/runtime/component.h"
#include "platform/runtime/value.h"

namespace eng {
class Animator;
class Slider;
}  // namespace eng
namespace kit {
class PlayerWalker;
}

class BreathController : public eng::Component {
  ENGINE_CLASS(BreathController, eng::Component)

  eng::Ref<kit::PlayerWalker> PlayerWalkerComponent;
  float initialOxygen = 0;  // seconds; on activation
  eng::Ref<eng::Slider> OxygenSlider;
  eng::Ref<eng::Animator> FlashingBG;  // on the warning image; disabled until the oxygen is gone
  eng::Color Normal_BgColor{1, 1, 1, 1};
  bool once = false;  // the oxygen has run out and the warning has started

  static void bind(eng::Binder<BreathController>& b);

 protected:
  void onActivate() override;
  void onFrame() override;
};
