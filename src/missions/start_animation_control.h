#pragma once
// Gives a cutscene object a lifetime and three event lists: raised on its first frame, a delay
// after it, and on every deactivation. Deactivating it early (a skip) cancels what is pending, so
// its end event comes at once and the delayed one never.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

class StartAnimationControl : public eng::Component {
  ENGINE_CLASS(StartAnimationControl, eng::Component)

  float Anim_lifetime = 0;  // seconds after the first frame at which the object goes off
  float Delay_Time = 0;     // seconds after the first frame at which AfterDelay is raised
  eng::EventList OnAnimEnableFunc;
  eng::EventList AfterDelay;
  eng::EventList OnAnimDisableFunc;

  void DelayCall();
  void DisableAnimFunc();

  static void bind(eng::Binder<StartAnimationControl>& b);

 protected:
  void onFirstFrame() override;
  void onDeactivate() override;
};
