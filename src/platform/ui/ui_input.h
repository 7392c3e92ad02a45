#pragma once
// The UI's input listener. UI input (button clicks, page swipes) is accepted only while an
// enabled UiInput sits on an object active in the hierarchy; deactivating it stops UI input.
// It also holds the current selection: the widget last clicked.
#include "platform/runtime/component.h"

namespace eng {

class UiInput : public Component {
  ENGINE_CLASS(UiInput, Component)
  Ref<GameObject> selected;

  void ClearSelection() { selected.reset(); }

  // The first active and enabled UiInput of the current world, or nullptr.
  static UiInput* current();
  static bool acceptsInput() { return current() != nullptr; }

  static void bind(Binder<UiInput>& b) {
    b.field("selected", &UiInput::selected).optional();
    b.method("ClearSelection", &UiInput::ClearSelection);
  }
};

}  // namespace eng
