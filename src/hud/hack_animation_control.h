#pragma once
// The hack progress bar of a terminal scene. Each activation empties the bar, hides the fetched
// pass code, puts the code panel back in its start place with its animator off, and after
// initialWait seconds fills the bar from initialValue to finalValue over timetoLerp seconds,
// with its percentage. When the bar is full the hacking sound is disabled, the pass code shows,
// the code panel animates in and OnHackBarComplete is raised. A fill time of 0 or less fills the
// bar in its first running frame, also while the game is paused.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace eng

class HackAnimationControl : public eng::Component {
  ENGINE_CLASS(HackAnimationControl, eng::Component)

  eng::Ref<eng::Image> FillBar;  // a filled image: its fill amount is the bar
  eng::Ref<eng::Text> PercentageTxt;
  eng::Ref<eng::GameObject> FetchedPassCode;      // shown when the bar is full
  eng::Ref<eng::Animator> CodePanel;              // off until the bar is full
  eng::Ref<eng::GameObject> CodePanelInitialPos;  // where the code panel starts (position, scale)
  float initialWait = 0;                          // seconds before the bar starts
  float initialValue = 0;                         // fill at the start, 0 to 1
  float finalValue = 1;                           // fill at the end, 0 to 1
  float timetoLerp = 1;                           // seconds the fill takes
  float t = 0;                                    // progress, 0 to 1
  float currentValue = 0;                         // the fill shown
  bool AllowLerp = false;                         // the fill is running
  eng::EventList OnHackBarComplete;
  eng::Ref<eng::AudioSource> TerminalHack_SFX_AS;  // the hacking sound

  void TriggerLerp();

  static void bind(eng::Binder<HackAnimationControl>& b);

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  void showFill(float fill);
  void complete();
};
