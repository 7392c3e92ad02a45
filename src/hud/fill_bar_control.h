#pragma once
// A slider bar in hit points with its percentage: each activation starts it at the player's
// current hit points and, after initialWait seconds, runs it to finalValue over timetoLerp
// seconds. A run time of 0 or less reaches finalValue in its first running frame.
#include "platform/runtime/component.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class ReferenceManager;

class FillBarControl : public eng::Component {
  ENGINE_CLASS(FillBarControl, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on activation
  eng::Ref<eng::Slider> FillSlider;                     // its value is in hit points
  eng::Ref<eng::Text> PercentageTxt;
  float initialWait = 0;   // seconds before the bar starts
  float initialValue = 0;  // on activation: the player's hit points
  float finalValue = 100;  // hit points at the end
  float timetoLerp = 1;    // seconds the run takes
  float t = 0;             // progress, 0 to 1
  float currentValue = 0;  // the value shown
  bool AllowLerp = false;  // the bar is running

  void TriggerLerp();

  static void bind(eng::Binder<FillBarControl>& b);

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  // The player's hit points, or initialValue as it stands (logged) when the registry has no
  // player to read them from.
  float playerHitPoints() const;
  void showValue(float value);
};
