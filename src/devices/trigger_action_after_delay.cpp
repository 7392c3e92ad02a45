/*
 * Starts a single timer on the first frame, while TriggerEvent is also bound so that a scene event
 * can raise ActionEvent without waiting for it.
 */
#include "devices/trigger_action_after_delay.h"

ENGINE_REGISTER(TriggerActionAfterDelay)

void TriggerActionAfterDelay::bind(eng::Binder<TriggerActionAfterDelay>& b) {
  b.field("Delay", &TriggerActionAfterDelay::Delay);
  b.field("ActionEvent", &TriggerActionAfterDelay::ActionEvent);
  b.method("TriggerEvent", &TriggerActionAfterDelay::TriggerEvent);
}

void TriggerActionAfterDelay::onFirstFrame() {
  invoke(&TriggerActionAfterDelay::TriggerEvent, Delay);
}

void TriggerActionAfterDelay::TriggerEvent() {
  ActionEvent.raise();
}
