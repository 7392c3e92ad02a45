#pragma once
// A button. Click() raises onClick (run-time listeners first, then the entries from scene data)
// and selects the button, unless the button is not interactable, is not active and enabled, or
// UI input is off (see UiInput); an ignored click is logged with the reason.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {

class Button : public Component {
  ENGINE_CLASS(Button, Component)
  bool interactable = true;
  EventList onClick;

  void Click();

  static void bind(Binder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("onClick", &Button::onClick);
    b.method("Click", &Button::Click);
  }
};

}  // namespace eng
