/*
 * Raises the start events on the first frame and sets two independent timers, one for the delayed
 * events and one that switches the object off. The timer's switch-off and one from outside both
 * end in the deactivation handler, which raises the end events.
 */
#include "missions/start_animation_control.h"

ENGINE_REGISTER(StartAnimationControl)

void StartAnimationControl::bind(eng::Binder<StartAnimationControl>& b) {
  b.field("Anim_lifetime", &StartAnimationControl::Anim_lifetime);
  b.field("Delay_Time", &StartAnimationControl::Delay_Time);
  b.field("OnAnimEnableFunc", &StartAnimationControl::OnAnimEnableFunc);
  b.field("AfterDelay", &StartAnimationControl::AfterDelay);
  b.field("OnAnimDisableFunc", &StartAnimationControl::OnAnimDisableFunc);
  b.method("DelayCall", &StartAnimationControl::DelayCall);
  b.method("DisableAnimFunc", &StartAnimationControl::DisableAnimFunc);
}

void StartAnimationControl::onFirstFrame() {
  OnAnimEnableFunc.raise();
  // With a lifetime of 5 and a delay of 2, AfterDelay comes at 2 s and the end at 5 s; with a
  // delay of 7 it is cancelled at 5 s.
  invoke(&StartAnimationControl::DisableAnimFunc, Anim_lifetime);
  invoke(&StartAnimationControl::DelayCall, Delay_Time);
}

void StartAnimationControl::DelayCall() {
  AfterDelay.raise();
}

void StartAnimationControl::DisableAnimFunc() {
  gameObject().setActive(false);
}

void StartAnimationControl::onDeactivate() {
  cancelInvokes();
  OnAnimDisableFunc.raise();
}
