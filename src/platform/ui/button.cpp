/*
 * Turns a click into a selection and an onClick event, or into a log line naming the first
 * condition that failed.
 */
#include "platform/ui/button.h"

#include "platform/runtime/log.h"
#include "platform/ui/ui_input.h"

ENGINE_REGISTER(eng::Button)

namespace eng {

void Button::Click() {
  const char* reason = nullptr;
  UiInput* input = UiInput::current();
  if (!interactable) {
    reason = "the button is not interactable";
  } else if (!isActiveAndEnabled()) {
    reason = "the button is not active and enabled";
  } else if (!input) {
    reason = "UI input is off (no active UiInput)";
  }
  if (reason) {
    Log::info(fmt::format("ui: click on {} ignored: {}", gameObject().path(), reason));
    return;
  }
  // Selected before the event, so listeners already find this button as the selection.
  input->selected = &gameObject();
  onClick.raise();
}

}  // namespace eng
