#pragma once
// The root of a UI: its enabled flag says whether the UI under it is shown. Panels are plain
// objects beneath it.
#include "platform/runtime/component.h"

namespace eng {

class Canvas : public Component {
  ENGINE_CLASS(Canvas, Component)
  bool shown() const { return isActiveAndEnabled(); }
  static void bind(Binder<Canvas>& b) { b.method("shown", &Canvas::shown); }
};

}  // namespace eng
