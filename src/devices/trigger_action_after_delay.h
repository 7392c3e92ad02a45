#pragma once
// Raises its ActionEvent once, Delay seconds after its first frame.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

class TriggerActionAfterDelay : public eng::Component {
  ENGINE_CLASS(TriggerActionAfterDelay, eng::Component)

  float Delay = 0;  // seconds
  eng::EventList ActionEvent;

  void TriggerEvent();

  static void bind(eng::Binder<TriggerActionAfterDelay>& b);

 protected:
  void onFirstFrame() override;
};
